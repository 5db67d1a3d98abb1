// The main window on Qt's offscreen platform over many clicks in one process: the chart stays
// the chart of one click, and nothing is kept from click to click. valgrind runs the short
// case; the long one is the soak.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <fstream>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

// The process's resident memory, from the kernel's page counts.
long resident_kib() {
  long size_pages = 0, resident_pages = 0;
  std::ifstream("/proc/self/statm") >> size_pages >> resident_pages;
  return resident_pages * (sysconf(_SC_PAGESIZE) / 1024);
}

void click_start() {
  QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
  settle();
}

TEST(QtLongRun, AHundredClicksShowTheChartOfOne) {
  run_shown([&] {
    click_start();
    const QImage after_one = shown(Form1->Image2);
    EXPECT_TRUE(shows_chart(after_one, 0));
    for (int i = 1; i < 100; ++i)
      click_start();
    EXPECT_EQ(shown(Form1->Image2), after_one);
  });
}

// Memory made on the first clicks (Qt's caches, the heap's own growth) is there by the 100th;
// from there on a leak of even a hundred bytes a click would show as about a megabyte.
TEST(QtLongRun, TenThousandClicksShowTheChartOfOneAndKeepTheMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer holds freed memory back, and runs the clicks too slowly";
#endif
  run_shown([&] {
    click_start();
    const QImage after_one = shown(Form1->Image2);
    for (int i = 1; i < 100; ++i)
      click_start();
    const long after_hundred = resident_kib();
    for (int i = 100; i < 10000; ++i)
      click_start();
    const long after_ten_thousand = resident_kib();
    std::printf("resident memory after 100 clicks: %ld KiB, after 10,000: %ld KiB\n", after_hundred,
                after_ten_thousand);
    EXPECT_EQ(shown(Form1->Image2), after_one);
    EXPECT_LT(after_ten_thousand - after_hundred, 512);
  });
}

}  // namespace
