# What the desktop entry, the metainfo, the packages, the Windows version resource, the
# installer and the page say about the program, said once. The version is the project's.
set(PRODUCT_ID org.histogramtool.Histogram)
set(PRODUCT_NAME Histogram)
set(PRODUCT_SUMMARY "Grey-level histogram of a built-in picture")
set(PRODUCT_VENDOR "The histogram developers")
set(PRODUCT_CONTACT "histogram@histogramtool.org")
set(PRODUCT_HOMEPAGE "https://histogramtool.org/")
set(PRODUCT_COPYRIGHT "Copyright (c) 2026 ${PRODUCT_VENDOR}")
set(PRODUCT_LICENSE MIT)
# The release, dated as the metainfo (ISO 8601) and the Debian changelog (RFC 2822) write it.
set(PRODUCT_RELEASE_DATE 2026-12-23)
set(PRODUCT_RELEASE_TIME "Wed, 23 Dec 2026 00:00:00 +0000")
# and in seconds since 1970, the packages' file dates where the tree is not a git checkout.
set(PRODUCT_RELEASE_EPOCH 1797984000)
