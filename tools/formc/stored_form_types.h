#pragma once

#include "vcl/core/form_stream.h"

// The form compiler turns text into the core's model of a stored form and back, so its files
// name the model's types as their own.
namespace formc {

using vcl::StoredObject;
using vcl::StoredProperty;
using vcl::StoredValue;
using vcl::ValueType;

}  // namespace formc
