#pragma once
// The support mail: a mail link with a fixed subject and a body that names the player and the device.
#include <cstdint>
#include <vector>

// pending: the mail link (subject, body with uid, version, device, provider id and kind, language)
class CSMailSender {
 public:
  CSMailSender() = delete;

  static void SendCSMail(int32_t uid) {
    // pending: the mail itself; meanwhile the uid is recorded
    sentMails.push_back(uid);
  }

  // ---- Pending: the mails asked for, recorded until the mail link is built (oldest first)
  static inline std::vector<int32_t> sentMails;
};
