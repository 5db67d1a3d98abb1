#include "application.h"

#include <algorithm>
#include <vector>

#include "exceptions.h"
#include "form_streaming.h"
#include "published.h"
#include "resources.h"

namespace vcl {
namespace {

TApplication application_object;

}  // namespace

TApplication* const Application = &application_object;

void TApplication::load_stored_form(TForm& form) {
  std::string resource(form.class_info().name);
  std::transform(resource.begin(), resource.end(), resource.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  const std::span<const std::uint8_t> stream = FindResourceData(resource);
  if (stream.empty())
    throw EResNotFound("resource " + resource + " not found");
  ReadComponent(form, std::vector<std::uint8_t>(stream.begin(), stream.end()));
}

void TApplication::adopt_form(std::unique_ptr<TForm> form) {
  TForm* adopted = form.get();
  InsertComponent(std::move(form));
  if (main_form_ == nullptr)
    main_form_ = adopted;
}

}  // namespace vcl
