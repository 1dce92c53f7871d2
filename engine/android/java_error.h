// What goes wrong in a call into Java becomes a C++ error, never a crash.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// The bridge could not make a call: no Java VM, a thread that is not attached, a class member
// that does not exist or no overload that takes the arguments given.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Java side threw. what() is the throwable's own text ("java.lang.SecurityException: denied").
class JavaException : public JavaError {
public:
    JavaException(const std::string& text, std::string thrownClass, std::string thrownMessage)
        : JavaError(text), className(std::move(thrownClass)), message(std::move(thrownMessage)) {}

    const std::string& ClassName() const { return className; }
    // getMessage(); empty when the throwable has none.
    const std::string& Message() const { return message; }

private:
    std::string className;
    std::string message;
};

}  // namespace engine
