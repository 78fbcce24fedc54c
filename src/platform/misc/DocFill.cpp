#include "misc/DocFill.h"

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "rtl/Escapes.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace misc {

namespace {

// The parts of a document that hold its text: ODT's content and styles
// (headers, footers), DOCX's body, headers, footers and notes.
bool ParteDeTexto(const std::string& nome) {
    if (nome == "content.xml" || nome == "styles.xml") return true;
    if (nome.rfind("word/", 0) != 0 || nome.size() < 4 || nome.compare(nome.size() - 4, 4, ".xml") != 0) return false;
    const std::string base = nome.substr(5);
    return base == "document.xml" || base.rfind("header", 0) == 0 || base.rfind("footer", 0) == 0 ||
           base == "footnotes.xml" || base == "endnotes.xml";
}

std::string LeEntidades(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const size_t fim = s.find(';', i);
        if (fim == std::string::npos) {
            out += s[i];
            continue;
        }
        const std::string e = s.substr(i + 1, fim - i - 1);
        if (e == "lt") out += '<';
        else if (e == "gt") out += '>';
        else if (e == "amp") out += '&';
        else if (e == "quot") out += '"';
        else if (e == "apos") out += '\'';
        else if (!e.empty() && e[0] == '#') {
            const unsigned long c = e.size() > 1 && (e[1] == 'x' || e[1] == 'X') ? std::strtoul(e.c_str() + 2, nullptr, 16)
                                                                                 : std::strtoul(e.c_str() + 1, nullptr, 10);
            // UTF-8 of the code point.
            if (c < 0x80) out += char(c);
            else if (c < 0x800) out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
            else if (c < 0x10000)
                out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
            else
                out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)),
                    out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
        } else {
            out += s.substr(i, fim - i + 1);
        }
        i = fim;
    }
    return out;
}

// A placeholder matches its field whatever the case of either, accented
// letters included, as the word processors' own find and replace does.
std::string Dobra(const std::string& nome) { return rtl::AnsiUpperCase(nome); }

// The character data between the tags of an XML part, read.
struct Trecho {
    size_t inicio, fim;  // in the XML
    std::string texto;
};

std::vector<Trecho> Trechos(const std::string& xml) {
    std::vector<Trecho> t;
    size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '<') {
            const size_t fim = xml.find('>', i);
            if (fim == std::string::npos) break;
            i = fim + 1;
            continue;
        }
        const size_t fim = std::min(xml.find('<', i), xml.size());
        t.push_back({i, fim, LeEntidades(xml.substr(i, fim - i))});
        i = fim;
    }
    return t;
}

// Each placeholder of the joined text replaced: the value goes into the
// run where the placeholder starts, its other characters leave the runs
// they stand in, so the formatting of the first run carries the value.
// `campos` is keyed by the folded field names (see Dobra).
std::string Substitui(const std::string& xml, const CamposDocumento& campos) {
    std::vector<Trecho> trechos = Trechos(xml);
    std::string plano;
    std::vector<size_t> dono;  // the run of each character of `plano`
    for (size_t k = 0; k < trechos.size(); ++k) {
        plano += trechos[k].texto;
        dono.insert(dono.end(), trechos[k].texto.size(), k);
    }
    std::vector<std::string> novo(trechos.size());
    bool mudou = false;
    for (size_t i = 0; i < plano.size();) {
        if (plano.compare(i, 2, "<<") == 0) {
            const size_t fim = plano.find(">>", i + 2);
            if (fim != std::string::npos) {
                auto c = campos.find(Dobra(plano.substr(i + 2, fim - i - 2)));
                if (c != campos.end()) {
                    novo[dono[i]] += c->second;
                    i = fim + 2;
                    mudou = true;
                    continue;
                }
            }
        }
        novo[dono[i]] += plano[i];
        ++i;
    }
    if (!mudou) return xml;
    std::string out;
    size_t pos = 0;
    for (size_t k = 0; k < trechos.size(); ++k) {
        out.append(xml, pos, trechos[k].inicio - pos);
        out += novo[k] == trechos[k].texto ? xml.substr(trechos[k].inicio, trechos[k].fim - trechos[k].inicio)
                                           : rtl::XmlEscape(novo[k], false);
        pos = trechos[k].fim;
    }
    out.append(xml, pos, std::string::npos);
    return out;
}

struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z) zip_discard(z);
    }
};

zip_t* Abre(const std::string& arquivo, int flags) {
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), flags, &erro);
    if (!z) throw rtl::Exception("O arquivo " + arquivo + " não é um documento válido.");
    return z;
}

std::string Le(zip_t* z, zip_uint64_t i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, 0, &st) != 0) throw rtl::Exception("Documento ilegível.");
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, i, 0), zip_fclose);
    if (!f) throw rtl::Exception("Documento ilegível.");
    std::string s(st.size, '\0');
    if (st.size && zip_fread(f.get(), s.data(), st.size) != zip_int64_t(st.size)) throw rtl::Exception("Documento ilegível.");
    return s;
}

}  // namespace

void PreencheDocumento(const std::string& modelo, const std::string& destino, const CamposDocumento& campos) {
    { Zip teste{Abre(modelo, ZIP_RDONLY)}; }
    CamposDocumento dobrados;
    for (const auto& [nome, valor] : campos) dobrados.emplace(Dobra(nome), valor);
    std::error_code ec;
    if (std::filesystem::absolute(modelo, ec) != std::filesystem::absolute(destino, ec))
        std::filesystem::copy_file(modelo, destino, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw rtl::Exception("Não foi possível gravar o documento " + destino + ".");
    Zip z{Abre(destino, 0)};
    const zip_int64_t n = zip_get_num_entries(z.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z.z, zip_uint64_t(i), 0);
        if (!nome || !ParteDeTexto(nome)) continue;
        const std::string xml = Le(z.z, zip_uint64_t(i));
        const std::string preenchido = Substitui(xml, dobrados);
        if (preenchido == xml) continue;
        // libzip frees the copy once the archive is written.
        void* buffer = std::malloc(preenchido.size());
        std::copy(preenchido.begin(), preenchido.end(), static_cast<char*>(buffer));
        zip_source_t* src = zip_source_buffer(z.z, buffer, preenchido.size(), 1);
        if (!src || zip_file_replace(z.z, zip_uint64_t(i), src, 0) != 0) {
            if (src) zip_source_free(src);
            throw rtl::Exception("Não foi possível gravar o documento " + destino + ".");
        }
    }
    if (zip_close(z.z) != 0) throw rtl::Exception("Não foi possível gravar o documento " + destino + ".");
    z.z = nullptr;
}

std::string TextoDocumento(const std::string& documento) {
    Zip z{Abre(documento, ZIP_RDONLY)};
    std::string texto;
    const zip_int64_t n = zip_get_num_entries(z.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(z.z, zip_uint64_t(i), 0);
        if (!nome || !ParteDeTexto(nome)) continue;
        for (const Trecho& t : Trechos(Le(z.z, zip_uint64_t(i)))) texto += t.texto;
    }
    return texto;
}

std::string ExtensaoDocumento(const std::string& documento) {
    Zip z{Abre(documento, ZIP_RDONLY)};
    return zip_name_locate(z.z, "word/document.xml", 0) >= 0 ? ".docx" : ".odt";
}

std::string ProgramaEscritorio() {
    if (const char* p = std::getenv("FAT_SOFFICE"); p && *p) return p;
    const char* path = std::getenv("PATH");
    std::string caminhos = path ? path : "";
    size_t i = 0;
    while (i <= caminhos.size()) {
        const size_t fim = std::min(caminhos.find(':', i), caminhos.size());
        const std::filesystem::path p = std::filesystem::path(caminhos.substr(i, fim - i)) / "soffice";
        std::error_code ec;
        if (fim > i && std::filesystem::exists(p, ec)) return p.string();
        i = fim + 1;
    }
    return {};
}

std::string ConverteParaPDF(const std::string& documento) {
    const std::string programa = ProgramaEscritorio();
    if (programa.empty()) return {};
    const std::filesystem::path doc(documento);
    const std::string pasta = doc.parent_path().string();
    auto aspas = [](const std::string& s) {
        std::string r = "'";
        for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return r + "'";
    };
    const std::string cmd = aspas(programa) + " --headless --convert-to pdf --outdir " + aspas(pasta.empty() ? "." : pasta) +
                            " " + aspas(documento) + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::filesystem::path pdf = doc;
    pdf.replace_extension(".pdf");
    std::error_code ec;
    return std::filesystem::exists(pdf, ec) ? pdf.string() : std::string();
}

}  // namespace misc
