/*
 * Checks whom the HTTP client accepts over https. A certificate for "localhost" is made afresh and
 * written to a temporary folder, a TLS server on the loopback address presents it, and the same
 * page is fetched three times: with the certificate unknown to the client, with it set as trusted,
 * and then under a host name it was not issued for. The client is a shared instance, so the trust
 * set for the second fetch still holds for the third.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/net/http_client.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is both issuer and subject here because it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  X509_add_ext(certificate, extension, -1);
  // X509_add_ext stores a copy, so this one still has to be freed.
  X509_EXTENSION_free(extension);
}

// Writes a self-signed certificate for the name "localhost" and its key.
void WriteCertificate(const std::filesystem::path& certificate_path, const std::filesystem::path& key_path) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* certificate = X509_new();
  // The field counts from zero, so 2 means version 3, the first that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Valid from an hour ago until a day from now, so the present lies well inside.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  // Points into the certificate, so the entry added next changes it directly and the name must not
  // be freed.
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer and subject are the same, which is what makes the certificate self-signed.
  X509_set_issuer_name(certificate, name);
  // Marked as an authority, so that it can vouch for itself once a client is told to trust it.
  AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate, NID_subject_alt_name, "DNS:localhost");
  // The signature covers everything set above, so it has to come last.
  X509_sign(certificate, key, EVP_sha256());

  FILE* out = std::fopen(certificate_path.c_str(), "w");
  PEM_write_X509(out, certificate);
  std::fclose(out);
  out = std::fopen(key_path.c_str(), "w");
  // Without a cipher the key is written unencrypted, and the server can load it without a pass
  // phrase.
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(certificate);
  EVP_PKEY_free(key);
}

class HttpTlsTest : public test::EngineTest {
 protected:
  HttpTlsTest() {
    // The server's constructor reads both files, so they have to be written and closed before it
    // runs.
    WriteCertificate(certificate(), temp_.path() / "key.pem");
    server_ = std::make_unique<httplib::SSLServer>(certificate().c_str(), (temp_.path() / "key.pem").c_str());
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~HttpTlsTest() override {
    // Destroying the client also drops the trust that a test has set, so the next test starts with
    // a new one.
    HttpClient::destroyInstance();
    server_->stop();
    listener_.join();
  }

  std::filesystem::path certificate() const { return temp_.path() / "certificate.pem"; }

  // The answer to a GET of `host`'s /hello over https.
  HttpResponse::Outcome Get(const std::string& host) {
    HttpResponse::Outcome outcome;
    bool answered = false;
    auto* request = new HttpRequest();
    // The host varies while the port stays, so both names lead to the same server and differ only
    // in what the certificate is checked against.
    request->setUrl(fmt::format("https://{}:{}/hello", host, port_));
    request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
      outcome = {response->isSucceed(), response->getResponseCode(), response->getResponseData(),
                 response->getErrorBuffer()};
      answered = true;
    });
    HttpClient::getInstance()->send(request);
    request->release();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
      Steps(1);
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(answered);
    return outcome;
  }

  // Declared before the server, so the folder is made first and removed last.
  test::TempDir temp_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread listener_;
};

TEST_F(HttpTlsTest, HttpsChecksThePeerAndTheHost) {
  const auto untrusted = Get("localhost");
  EXPECT_FALSE(untrusted.succeeded) << "a certificate that nobody vouches for is refused";
  EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

  // The server's own certificate serves as the list of trusted ones.
  HttpClient::getInstance()->setSslVerification(certificate().string());
  const auto trusted = Get("localhost");
  EXPECT_TRUE(trusted.succeeded) << trusted.error;
  EXPECT_EQ(trusted.body, "hello");

  // Trust is unchanged since the fetch that succeeded, so the name alone must cause this refusal.
  const auto wrong_host = Get("127.0.0.1");
  EXPECT_FALSE(wrong_host.succeeded) << "a certificate for another name is refused";
  EXPECT_NE(wrong_host.error.find("certificate"), std::string::npos) << wrong_host.error;
}

}  // namespace
