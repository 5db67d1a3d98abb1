#pragma once

// The program's page as app/histogram.cpp starts it, with `change` applied to the main form
// once it is made: the pages the tests need beside the program's own.
#include <exception>

#include "app/Unit1.h"
#include "vcl/core/application.h"

template <typename Change>
int run_changed_program_page(Change change) {
  using vcl::Application;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    change(*Form1);
    Application->Run();
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
    Application->Disconnect();
    return 1;
  }
  return 0;
}
