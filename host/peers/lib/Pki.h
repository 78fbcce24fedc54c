#pragma once
// Keys and certificates for peers and their tests, on OpenSSL: a CA, server
// certificates for 127.0.0.1, client certificates, signing a client's
// certificate request, PKCS#12 bundles. Everything is PEM text except the
// PKCS#12 bundle (DER bytes).
#include <string>

namespace peer::pki {

struct KeyAndCertificate {
    std::string KeyPem;          // unencrypted PKCS#8
    std::string CertificatePem;
};

enum class TUsage { Ca, Server, Client };

std::string NewKey();  // EC P-256
KeyAndCertificate MakeCa(const std::string& commonName);
// A certificate signed by ca: a server one names 127.0.0.1 and localhost.
KeyAndCertificate Issue(const KeyAndCertificate& ca, const std::string& commonName, TUsage usage, int days = 30);
// A certificate request for key with subject CN (and O, OU, L, ST, C when given).
std::string MakeRequest(const std::string& keyPem, const std::string& commonName,
                        const std::string& organisation = {}, const std::string& unit = {});
// Signs a client's request. Throws std::runtime_error with a short reason
// when the request cannot be read or its signature does not hold.
std::string SignRequest(const KeyAndCertificate& ca, const std::string& requestPem, int days = 365);
std::string RequestCommonName(const std::string& requestPem);  // "" when unreadable
std::string CertificateCommonName(const std::string& certificatePem);
std::string EncryptKey(const std::string& keyPem, const std::string& password);
std::string Pkcs12(const KeyAndCertificate& kc, const std::string& password);
// A key read from PEM, encrypted or not, written back unencrypted.
std::string ReadKey(const std::string& keyPem, const std::string& password);

}  // namespace peer::pki
