/*
 * Opens the store page and the feedback mail by building a URI for each and passing it to
 * AppTool::OpenUrl(), where a failure is logged. The mail's subject and body are gathered from
 * version, device and screen values at the time of the call.
 */
#include "game/ui/windows/app_tool.h"

#include "game/core/game_version.h"
#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/device/device_info.h"
#include "platform/device/system_language.h"
#include "platform/device/url_opener.h"
#include "platform/util/url_encode.h"

namespace tangent {

namespace {
// Form encoding writes a space as "+", which mail clients show as a plus sign.
std::string MailEncode(const std::string& text) {
  std::string out;
  // A plus sign in the text is already "%2B" here, so each "+" left stands for a space: "a+b c"
  // becomes "a%2Bb+c", then "a%2Bb%20c".
  for (char c : plat::FormEncode(text)) {
    if (c == '+') out += "%20";
    else out += c;
  }
  return out;
}
}  // namespace

std::string AppTool::ScorePageUrl() { return std::string("market://details?id=") + kApplicationId; }

void AppTool::OpenScorePage() { OpenUrl(ScorePageUrl()); }

bool AppTool::OpenUrl(const std::string& url) {
  if (plat::OpenURL(url)) return true;
  plat::Log::Warning("@AppTool could not open " + url + "; the game goes on");
  return false;
}

std::string EmailTool::EmailSubject() {
  return std::string(kProductName) + " V" + kVersion + " " + plat::Device::Model();
}

std::string EmailTool::EmailBody() {
  std::string body;
  body += std::string("\nApp version=") + kVersion;
  body += std::string("\nDevice type=") + plat::DeviceTypeName(plat::Device::Type());
  body += "\nDevice model=" + plat::Device::Model();
  body += "\nDevice os=" + plat::Device::OperatingSystem();
  body += "\nDevice id=" + plat::Device::UniqueIdentifier();
  body += "\nScreen=" + std::to_string(plat::Screen::width()) + "*" + std::to_string(plat::Screen::height());
  body += std::string("\nLauguage=") + plat::SystemLanguageName(plat::DeviceSystemLanguage());
  body += "\n";
  return body;
}

std::string EmailTool::MailtoUri(const std::string& email, const std::string& subject, const std::string& body) {
  // The address goes in as it is, so it must already be valid in a URI. Encoding keeps an "&" or a
  // line break in the subject or body from ending its field.
  return "mailto:" + email + "?subject=" + MailEncode(subject) + "&body=" + MailEncode(body);
}

void EmailTool::SendEmailCross(const std::string& email, const std::string& subject, const std::string& body) {
  AppTool::OpenUrl(MailtoUri(email, subject, body));
}

}  // namespace tangent
