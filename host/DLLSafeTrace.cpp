// DLLSafeTrace.dll: the traceability service's client library that plants
// install beside the host program. It posts one message with basic
// authentication and hands back the service's answer; "FALHA: " + reason
// when the service cannot be reached or refuses the request.
#include <curl/curl.h>

#include <string>

namespace {

// Owned here until the next call, as the caller copies it and never frees it.
thread_local std::string g_resposta;

size_t Recebe(char* dados, size_t tamanho, size_t n, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * n);
    return tamanho * n;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* url, const char* xml,
                                                                       const char* usuario, const char* senha) {
    g_resposta.clear();
    CURL* curl = curl_easy_init();
    if (!curl) return (g_resposta = "FALHA: sem cliente HTTP").c_str();
    std::string corpo;
    curl_slist* cabecalhos = curl_slist_append(nullptr, "Content-Type: text/xml; charset=windows-1252");
    curl_easy_setopt(curl, CURLOPT_URL, url ? url : "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, xml ? xml : "");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario ? usuario : "");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, senha ? senha : "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Recebe);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corpo);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode r = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    if (r != CURLE_OK) g_resposta = std::string("FALHA: ") + curl_easy_strerror(r);
    else if (status < 200 || status >= 300)
        g_resposta = corpo.find("FALHA") != std::string::npos ? corpo : "FALHA: HTTP " + std::to_string(status);
    else g_resposta = corpo;
    return g_resposta.c_str();
}
