/*
 * Reduces a text to a URL through one check that both the test and the opening share.
 */
#include "vadilanguage/visual/Shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "vadilanguage/core/SysUtils.h"
#include "vadilanguage/visual/internal/QtSupport.h"

namespace VadiLanguage {

namespace {

QUrl WebAddressOf(const std::string& address) {
  const QUrl url(ToQString(Trim(address)), QUrl::StrictMode);
  // A text without a scheme is relative, and a mailto one has no host; both give the empty URL
  // that callers read as a refusal.
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return {};
  const QString scheme = url.scheme().toLower();
  if (scheme != u"http" && scheme != u"https") return {};
  return url;
}

}  // namespace

bool IsWebAddress(const std::string& address) { return !WebAddressOf(address).isEmpty(); }

bool OpenWebAddress(const std::string& address) {
  const QUrl url = WebAddressOf(address);
  if (url.isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace VadiLanguage
