// Access keys of NF-e and CT-e against the data typed for the document.
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"

namespace U_KORVA {

namespace {

const char* const kFimDeLinha = "\r\n";

std::string DoisDigitos(int valor) { return U_Geral::ZerosEsquerda(rtl::IntToStr(valor % 100), 2); }

}  // namespace

// Layout of the key: UF 1-2, year 3-4, month 5-6, CNPJ 7-20, model 21-22,
// series 23-25, number 26-34, check digit 44.
std::string ValidaChaveAcesso(std::string_view Chave, int UF, std::string_view CNPJ, rtl::TDateTime DataEmissao,
                              int Modelo, int Serie, int Numero, std::string_view CNPJAlternativo) {
    if (rtl::Length(Chave) != 44) return std::string("Chave de Acesso deve possuir 44 dígitos") + kFimDeLinha;
    // Raises the conversion error when the first 43 characters are not all digits.
    const std::string digito = U_Geral::CalculaDigitoModulo11(rtl::Copy(Chave, 1, 43), 9, false);
    if (digito != rtl::Copy(Chave, 44, 1)) return std::string("Chave de Acesso Inválida!") + kFimDeLinha;
    if (CNPJ.empty()) return {};

    // From here on positions 1 to 43 are known to be digits.
    auto numero = [&](int inicio, int tamanho) { return rtl::StrToInt64(rtl::Copy(Chave, inicio, tamanho)); };
    int ano, mes, dia;
    rtl::DecodeDate(DataEmissao, ano, mes, dia);

    std::string erros;
    auto adiciona = [&](const char* linha) { (erros += linha) += kFimDeLinha; };
    if (numero(1, 2) != UF) adiciona("   Estado inválido");
    if (rtl::Copy(Chave, 5, 2) != DoisDigitos(mes)) adiciona("   Mês Inválido");
    if (rtl::Copy(Chave, 3, 2) != DoisDigitos(ano)) adiciona("   Ano Inválido");
    const int64_t serieChave = numero(23, 3);
    if (serieChave < 890 || serieChave > 899) {
        // Series 890 to 899 are issued under another party's number and are not
        // compared. A key that matches neither the document's number nor the
        // alternative one is wrong, also when no alternative is given. The
        // registries keep the numbers masked as typed ("44.555.666/0001-02"):
        // only their digits are compared, a CPF's with the key's leading zeros.
        const std::string cnpjChave = rtl::Copy(Chave, 7, 14);
        auto confere = [&](std::string_view numero) {
            return cnpjChave == U_Geral::ZerosEsquerda(U_Geral::SomenteNumeros(numero), 14);
        };
        if (!confere(CNPJ) && (CNPJAlternativo.empty() || !confere(CNPJAlternativo)))
            adiciona("   CNPJ/CPF inválido");
    }
    if (numero(21, 2) != Modelo) adiciona("   Modelo inválido");
    if (serieChave != Serie) adiciona("   Série inválida");
    if (numero(26, 9) != Numero) adiciona("   Número inválido");

    if (erros.empty()) return {};
    return std::string("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kFimDeLinha + erros +
           "Por Favor Corrija a Informação e Tente Novamente!";
}

}  // namespace U_KORVA
