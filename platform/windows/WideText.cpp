// SPDX-License-Identifier: Zlib
#include "windows/WideText.h"

#include "api/Win32.h"

namespace platform::windows {
namespace {

constexpr UINT kCp1250 = 1250;

}  // namespace

std::wstring WideFromCp1250(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(kCp1250, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(kCp1250, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Cp1250FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(kCp1250, 0, text.data(), size, nullptr, 0, "?", nullptr);
  std::string narrow(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(kCp1250, 0, text.data(), size, narrow.data(), n, "?", nullptr);
  return narrow;
}

}  // namespace platform::windows
