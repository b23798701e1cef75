/*
 * Runs an HTTPS server inside the test process. A self-signed certificate is written to a
 * temporary folder, the server loads it from there, and start() binds a port and listens on a
 * second thread that stop() joins. The members are built in that order, so folder must stay
 * declared before certificate, and certificate before server.
 */
#include "support/TestHttpsServer.h"

#include "support/WaitUntil.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace {
void addExtension(X509 *certificate, int nid, const char *value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Subject and issuer are the same certificate, as it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) throw std::runtime_error("certificate extension");
  X509_add_ext(certificate, extension, -1);
  // X509_add_ext stored a copy, so this one is freed here.
  X509_EXTENSION_free(extension);
}
} // namespace

TestCertificate::TestCertificate(const std::string &folder, const std::string &name)
    : certPath(folder + "/" + name + ".crt"), keyPath(folder + "/" + name + ".key") {
  EVP_PKEY *key = EVP_EC_gen("P-256");
  X509 *certificate = X509_new();
  static long serial = 1;
  // The field counts from zero: 2 means version 3, which extensions need.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  // Valid from an hour ago until 24 hours from now.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME *subject = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(name.c_str()), -1,
                             -1, 0);
  X509_set_issuer_name(certificate, subject);
  addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  // Signed last, since the signature covers the fields set above.
  X509_sign(certificate, key, EVP_sha256());

  FILE *out = std::fopen(certPath.c_str(), "w");
  PEM_write_X509(out, certificate);
  std::fclose(out);
  out = std::fopen(keyPath.c_str(), "w");
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(certificate);
  EVP_PKEY_free(key);
}

TestHttpsServer::TestHttpsServer()
    : certificate(folder.path()),
      server(std::make_unique<httplib::SSLServer>(certificate.certPath.c_str(), certificate.keyPath.c_str())) {}

TestHttpsServer::~TestHttpsServer() { stop(); }

void TestHttpsServer::stop() {
  server->stop();
  // Not joinable before start() or after an earlier stop(), so the destructor may call stop()
  // again.
  if (thread.joinable()) thread.join();
}

void TestHttpsServer::start() {
  // Bound before the thread starts, so port is set when start() returns.
  port = server->bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { server->listen_after_bind(); });
  waitUntil([this] { return server->is_running(); });
}

std::string TestHttpsServer::baseUrl() const { return "https://127.0.0.1:" + std::to_string(port); }
