#pragma once
#include <map>
#include <memory>

namespace tumble {

class IBuff;

/// Makes a buff object of the class named after a buff type. One shared instance, made on
/// first use; it lives for the run.
class BodyBuffFactory {
public:
    using Maker = std::unique_ptr<IBuff> (*)();

    static BodyBuffFactory& GetInstance();

    /// Every type 1 to 18 to the maker of its class.
    std::map<int, Maker> BuffMap;

    /// A new buff of the type's class; null for a type without one.
    std::unique_ptr<IBuff> CreateBuff(int type) const;

    static std::unique_ptr<BodyBuffFactory> instance;

private:
    BodyBuffFactory();
};

}  // namespace tumble
