// The page has no exception handling (see CMakeLists.txt): a throw ends up
// here, and the player's console says what went wrong before the page stops.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace {

// The message of the error the forms runtime and the standard library throw,
// or nothing for any other type.
template <class... Error> const char* messageOf(void* thrown, const std::type_info& type)
{
    const char* message = nullptr;
    (void)((type == typeid(Error) && (message = static_cast<Error*>(thrown)->what())) || ...);
    return message;
}

} // namespace

extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*)(void*))
{
    const char* message =
        messageOf<std::logic_error, std::invalid_argument, std::out_of_range, std::length_error,
                  std::domain_error, std::runtime_error, std::range_error, std::overflow_error,
                  std::underflow_error>(thrown, *type);
    std::fprintf(stderr, "zanvik stopped on an error: %s\n", message ? message : type->name());
    std::abort();
}
