#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// The root of every failure the library raises; the application's handler shows what().
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture's bytes are not a bitmap this library reads.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A picture or another object is larger than the library can make.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// A file could not be opened, read or written.
class EFileError : public Exception {
 public:
  using Exception::Exception;
};

// A stored form could not be read or written.
class EFilerError : public Exception {
 public:
  using Exception::Exception;
};

// A stored form's bytes are not a form this library reads.
class EReadError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

// A form holds what its stream cannot say, such as a name too long for a short string.
class EWriteError : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

// A stored class name that is none of the library's classes.
class EClassNotFound : public EReadError {
 public:
  using EReadError::EReadError;
};

// A resource the program looked for is not built into it.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl
