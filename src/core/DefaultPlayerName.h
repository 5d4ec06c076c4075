#pragma once
#include <string>
#include <string_view>

namespace tumble {

/// The name a player has until one is typed. It is a word of the interface, so it is shown and
/// stored in the selected language and follows a change of language; a name the player typed
/// stays as typed. A typed name that spells the default of some language cannot be told from
/// it and follows the language too.

/// The default name in the selected language (the source text while the tables are not read).
std::string DefaultPlayerName();

/// True when `name` is the default name of any language the game offers: saves made before the
/// name followed the language hold the default of the language they were made in.
bool IsDefaultPlayerName(std::string_view name);

/// Stores the selected language's default in the preference "Name" when it holds the default of
/// another language. An empty name (none stored yet) and a typed one are left alone. Run once the
/// language tables are read.
void FollowLanguageWithDefaultName();

}  // namespace tumble
