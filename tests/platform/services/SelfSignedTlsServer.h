/*
 * Runs a small TLS server on a background thread, for testing how a client treats a certificate it
 * has no reason to trust. The constructor makes the key and certificate, opens the port and starts
 * the thread; address() is usable from then on, and handshakes() tells whether a client accepted
 * the certificate. The destructor stops the thread before freeing what it uses.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace orchard {

// A TLS server on 127.0.0.1 whose certificate nobody vouches for: signed
// by its own fresh key. It takes connections and answers the handshake; a
// client that verifies its peer gives up there.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer() {
        m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        m_certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3.
        X509_set_version(m_certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(m_certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(m_certificate), 3600);
        X509_set_pubkey(m_certificate, m_key);
        X509_NAME* name = X509_get_subject_name(m_certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer equals the subject, which makes the certificate self-signed. Signing comes
        // last because the signature covers the fields set above.
        X509_set_issuer_name(m_certificate, name);
        X509_sign(m_certificate, m_key, EVP_sha256());
        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, m_certificate);
        SSL_CTX_use_PrivateKey(m_context, m_key);

        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 4);
        // The port was left at 0, so the system picked a free one; it has to be read back for
        // address().
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~SelfSignedTlsServer() {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        // The shutdown wakes a blocked accept(), which then fails and ends serve(). Without it the
        // join could wait forever.
        m_thread.join();
        SSL_CTX_free(m_context);
        X509_free(m_certificate);
        EVP_PKEY_free(m_key);
    }
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    std::string address() const { return "https://127.0.0.1:" + std::to_string(m_port); }
    // Handshakes that got through (a client that trusts anything).
    int handshakes() const { return m_handshakes; }

private:
    void serve() {
        for (;;) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            SSL* ssl = SSL_new(m_context);
            SSL_set_fd(ssl, client);
            if (SSL_accept(ssl) == 1) {
                ++m_handshakes;
            }
            // SSL_set_fd() doesn't hand over the descriptor, so the socket is closed separately.
            SSL_free(ssl);
            ::close(client);
        }
    }

    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
    SSL_CTX* m_context = nullptr;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<int> m_handshakes = 0;
    std::thread m_thread;
};

}  // namespace orchard
