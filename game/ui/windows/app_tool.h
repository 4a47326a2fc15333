#pragma once
// The game's outward links: its store page and the feedback mail, through the platform's URL
// opener. An opener that fails (no browser, no mail client) is logged and the game goes on.
#include <string>

namespace tangent {

class AppTool {
 public:
  static std::string ScorePageUrl();  // "market://details?id=" + application identifier
  static void OpenScorePage();
  // Hands the URL to the opener; false (after a warning) when it was not handed on.
  static bool OpenUrl(const std::string& url);
};

class EmailTool {
 public:
  // The maker's support address, where feedback mails go.
  static constexpr const char* SUPPORT_ADDRESS = "support@tangent-games.example";

  static std::string EmailSubject();
  static std::string EmailBody();
  // The "mailto:" URI with subject and body form-encoded, spaces as "%20".
  static std::string MailtoUri(const std::string& email, const std::string& subject, const std::string& body);
  static void SendEmailCross(const std::string& email, const std::string& subject, const std::string& body);
};

}  // namespace tangent
