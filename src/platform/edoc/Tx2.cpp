#include "edoc/Tx2.h"

#include <cstdint>

#include "rtl/Strings.h"

namespace edoc {

void ErroTx2(int linha, const std::string& mensagem) {
    throw ETx2(linha > 0 ? "Linha " + std::to_string(linha) + ": " + mensagem : mensagem, linha);
}

namespace {

// Well-formed UTF-8 with no control characters but the tab: the text goes
// into XML, which cannot carry them.
bool TextoValido(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
            ++i;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        if (s.size() - i <= n) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp == 0xFFFE || cp == 0xFFFF)
            return false;
        i += n + 1;
    }
    return true;
}

// The plain form of a character the layouts refuse, null to drop it.
const char* FormaSimples(uint32_t cp) {
    switch (cp) {
        case '\t': case 0xA0: case 0x1680: case 0x202F: case 0x205F: case 0x3000: return " ";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return "-";
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: return "\"";
        case 0x2026: return "...";
        case 0x20AC: return "EUR";
        default: return cp >= 0x2000 && cp <= 0x200A ? " " : nullptr;
    }
}

bool PareceMarcador(std::string_view linha) {
    auto eq = linha.find('=');
    std::string_view antes = linha.substr(0, eq);
    if (eq == std::string_view::npos) return rtl::StartsText("INCLUIR", linha) || rtl::StartsText("SALVAR", linha);
    return rtl::SameText(antes, "INCLUIRPARTE") || rtl::SameText(antes, "SALVARPARTE");
}

}  // namespace

std::string TextoDoLeiaute(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    // Blanks meeting where a character was folded or dropped become one;
    // the text's own blanks stay as typed.
    bool juntar = false;
    auto acrescentar = [&](std::string_view t, bool dobrado) {
        if (t == " " && (dobrado || juntar) && !r.empty() && r.back() == ' ') return;
        r += t;
        juntar = dobrado && t == " ";
    };
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 4;
        uint32_t cp = n == 0 ? c : n == 1 ? c & 0x1Fu : n == 2 ? c & 0x0Fu : c & 0x07u;
        bool valido = n < 4 && s.size() - i > n;
        for (size_t k = 1; valido && k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            valido = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        const size_t tamanho = valido ? n + 1 : 1;  // a stray byte goes alone
        if (const char* simples = valido ? FormaSimples(cp) : nullptr) acrescentar(simples, true);
        else if (valido && (n == 0 || (n == 1 && cp <= 0xFF))) acrescentar(s.substr(i, tamanho), false);
        else juntar = true;
        i += tamanho;
    }
    return rtl::Trim(r);
}

std::string NoMaximo(std::string dobrado, int escrito, int maximo) {
    if (maximo <= 0 || escrito > maximo || rtl::Length(dobrado) <= maximo) return dobrado;
    return rtl::TrimRight(rtl::Copy(dobrado, 1, maximo));
}

TTextoTx2 LerTx2(std::string_view texto, TTipoDocumento tipo) {
    const TLeiaute& leiaute = LeiautePadrao(tipo);
    TTextoTx2 r;
    r.tipo = tipo;
    std::vector<TGrupoLido*> pilha;
    TDocumentoTx2* atual = nullptr;

    int numero = 0;
    size_t pos = 0;
    while (pos <= texto.size()) {
        size_t fim = texto.find('\n', pos);
        std::string_view bruta = texto.substr(pos, fim == std::string_view::npos ? std::string_view::npos : fim - pos);
        pos = fim == std::string_view::npos ? texto.size() + 1 : fim + 1;
        ++numero;
        if (!bruta.empty() && bruta.back() == '\r') bruta.remove_suffix(1);
        std::string linha = rtl::Trim(bruta);
        if (linha.empty()) continue;
        if (!TextoValido(linha)) ErroTx2(numero, "caractere inválido no texto (UTF-8 malformado ou de controle)");

        // Group markers are literal lines; their case is part of the format.
        const char c0 = linha[0];
        const bool marcador = c0 == 'I' || c0 == 'i' || c0 == 'S' || c0 == 's';
        const TGrupoTx2* abre = nullptr;
        const TGrupoTx2* fecha = nullptr;
        for (size_t i = 0; marcador && i < leiaute.nGrupos; ++i) {
            if (linha == leiaute.grupos[i].abre) abre = &leiaute.grupos[i];
            if (linha == leiaute.grupos[i].fecha) fecha = &leiaute.grupos[i];
        }
        if (abre) {
            if (abre->documento) {
                if (!pilha.empty())
                    ErroTx2(numero, std::string(abre->abre) + " dentro do grupo " + pilha.back()->grupo->abre +
                                        " aberto na linha " + std::to_string(pilha.back()->linha));
                r.documentos.emplace_back();
                atual = &r.documentos.back();
                atual->raiz = std::make_unique<TGrupoLido>();
                atual->raiz->grupo = abre;
                atual->raiz->linha = numero;
                pilha.push_back(atual->raiz.get());
                continue;
            }
            TGrupoLido* pai = nullptr;
            if (*abre->pai) {
                if (pilha.empty() || std::string_view(pilha.back()->grupo->nome) != abre->pai)
                    ErroTx2(numero, std::string(abre->abre) + " fora do grupo " + leiaute.Grupo(abre->pai)->abre);
                pai = pilha.back();
            } else {
                // Groups that follow the document's own group.
                if (!pilha.empty())
                    ErroTx2(numero, std::string(abre->abre) + " dentro do grupo " + pilha.back()->grupo->abre +
                                        " aberto na linha " + std::to_string(pilha.back()->linha));
                if (!atual) ErroTx2(numero, std::string(abre->abre) + " antes do início do documento");
                pai = atual->raiz.get();
            }
            auto& e = pai->entradas.emplace_back();
            e.filho = std::make_unique<TGrupoLido>();
            e.filho->grupo = abre;
            e.filho->linha = numero;
            pilha.push_back(e.filho.get());
            continue;
        }
        if (fecha) {
            if (pilha.empty() || pilha.back()->grupo != fecha)
                ErroTx2(numero, linha + " sem o grupo aberto correspondente" +
                                    (pilha.empty() ? std::string()
                                                   : " (aberto: " + std::string(pilha.back()->grupo->abre) +
                                                         " na linha " + std::to_string(pilha.back()->linha) + ")"));
            pilha.pop_back();
            continue;
        }
        if (marcador && PareceMarcador(linha)) ErroTx2(numero, "marcador desconhecido para " + std::string(NomeTipo(tipo)) + ": " + linha);

        auto eq = linha.find('=');
        if (eq == std::string::npos) ErroTx2(numero, "linha sem \"=\": " + linha);
        TCampoTx2 campo{linha.substr(0, eq), linha.substr(eq + 1), numero};
        if (campo.nome.empty()) ErroTx2(numero, "campo sem nome: " + linha);

        // Layout fields carry their id after an underscore; the control and
        // instruction lines do not.
        const bool semId = campo.nome.find('_') == std::string::npos;
        if (semId && rtl::SameText(campo.nome, "Formato")) {
            if (!rtl::SameText(campo.valor, "tx2")) ErroTx2(numero, "formato de texto não suportado: " + campo.valor);
            continue;
        }
        if (semId && rtl::SameText(campo.nome, "NumLote")) {
            r.numLote = campo.valor;
            continue;
        }
        if (semId && rtl::SameText(campo.nome, "ignorarmodo")) {
            r.ignorarModo = rtl::SameText(campo.valor, "true");
            continue;
        }
        if (semId && EhInstrucao(campo.nome)) {
            if (atual) atual->instrucoes.push_back(std::move(campo));
            continue;
        }
        if (pilha.empty()) ErroTx2(numero, "campo fora de grupo: " + campo.nome);
        // Every value of the layout is written as the schemas take it.
        campo.escrito = rtl::Length(campo.valor);
        campo.valor = TextoDoLeiaute(campo.valor);
        pilha.back()->entradas.emplace_back().campo = std::move(campo);
    }
    if (!pilha.empty())
        ErroTx2(pilha.back()->linha, std::string("grupo ") + pilha.back()->grupo->abre + " aberto e não fechado");
    if (r.documentos.empty()) ErroTx2(0, "Texto TX2 sem documento " + std::string(NomeTipo(tipo)));
    return r;
}

}  // namespace edoc
