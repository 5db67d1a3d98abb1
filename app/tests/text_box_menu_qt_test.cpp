// The text box's context menu on Qt's offscreen platform, in the language that LANG names.
// Only LANG is left to name it, as a user's session sets it.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

bool cyrillic(char32_t c) {
  return c >= 0x0400 && c <= 0x04FF;
}
bool japanese(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
}
bool latin(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Language {
  std::string name;
  bool (*in_script)(char32_t);
};
const Language languages[] = {{"ru", cyrillic}, {"ja", japanese}, {"en", latin}};

bool has_letter_of(const QString& text, const Language& language) {
  for (const char32_t c : text.toUcs4()) {
    if (language.in_script(c))
      return true;
  }
  return false;
}

TEST(QtTextBoxMenu, EveryEntryIsInTheUsersLanguage) {
  for (const char* overriding : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    unsetenv(overriding);
  const char* lang = std::getenv("LANG");
  std::string wanted = lang == nullptr ? "C" : std::string(lang).substr(0, 2);
  if (wanted == "C" || wanted == "C." || wanted == "PO")
    wanted = "en";
  const Language* language = nullptr;
  for (const auto& l : languages) {
    if (l.name == wanted)
      language = &l;
  }
  if (language == nullptr)
    GTEST_SKIP() << "no script known for LANG=" << lang;
  run_shown([&] {
    auto* memo = dynamic_cast<QPlainTextEdit*>(&widget(Form1->Memo1));
    ASSERT_NE(memo, nullptr);
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    int entries = 0;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator())
        continue;
      ++entries;
      // The shortcut after the tab keeps its key names, "Ctrl+Z", in every language.
      const QString entry = action->text().section('\t', 0, 0);
      EXPECT_TRUE(has_letter_of(entry, *language))
          << entry.toStdString() << " is not in " << language->name;
    }
    EXPECT_GE(entries, 5) << "undo, redo, cut, copy, paste, delete, select all";
  });
}

}  // namespace
