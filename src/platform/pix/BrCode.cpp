#include "pix/BrCode.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace pix {

std::string CRC16(std::string_view dados) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : dados) {
        crc ^= unsigned(c) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    char buf[5];
    std::snprintf(buf, sizeof buf, "%04X", crc);
    return buf;
}

std::string CampoEMV(std::string_view id, std::string_view valor) {
    // The length is always two digits: a longer value has no field, and a
    // payload written with one would be read by no bank.
    if (valor.size() > kTamanhoMaximoCampo)
        throw rtl::Exception("BR Code: o campo " + std::string(id) + " tem " + std::to_string(valor.size()) +
                             " caracteres; o máximo é " + std::to_string(kTamanhoMaximoCampo));
    char len[3];
    std::snprintf(len, sizeof len, "%02zu", valor.size());
    return std::string(id) + len + std::string(valor);
}

namespace {

// The standard's bounds of the payload's own fields.
constexpr size_t kNome = 25, kCidade = 15, kTxId = 25, kValor = 13;
constexpr size_t kChave = 77;  // what field 26 leaves beside its identifier

// The first bytes of `texto` that fit in `n`, never splitting a character.
std::string Prefixo(std::string_view texto, size_t n) {
    if (texto.size() <= n) return std::string(texto);
    while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
    return std::string(texto.substr(0, n));
}

char32_t SemAcento(char32_t c) {
    static constexpr std::u32string_view de = U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
    static constexpr std::u32string_view para = U"AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy";
    if (auto p = de.find(c); p != std::u32string_view::npos) return para[p];
    return c;
}

std::string Fechar(std::string payload) {
    payload += "6304";
    return payload + CRC16(payload);
}

// Fields 52 to 62, shared by both forms; `referencia` is field 62-05.
std::string Comum(const std::string& nome, const std::string& cidade, const std::string& cep, int mcc, double valor,
                  const std::string& referencia) {
    char cat[8];
    std::snprintf(cat, sizeof cat, "%04d", mcc);
    std::string s = CampoEMV("52", cat) + CampoEMV("53", "986");
    if (valor > 0) {
        const std::string v = ValorPix(valor);
        if (v.size() > kValor)
            throw rtl::Exception("BR Code: o valor " + v + " tem mais de " + std::to_string(kValor) + " caracteres");
        s += CampoEMV("54", v);
    }
    s += CampoEMV("58", "BR") + CampoEMV("59", TextoRecebedor(nome, kNome)) +
         CampoEMV("60", TextoRecebedor(cidade, kCidade));
    if (!cep.empty()) s += CampoEMV("61", cep);
    return s + CampoEMV("62", CampoEMV("05", referencia));
}

}  // namespace

std::string ValorPix(double v) {
    // Rounded to the cent on the decimal the amount was written as, half away
    // from zero; the invariant settings keep the point under any locale.
    static const rtl::TFormatSettings ponto = rtl::InvariantFormatSettings();
    return rtl::FormatFloat("0.00", v, ponto);
}

std::string TextoRecebedor(std::string_view texto, size_t Tamanho) {
    std::u32string s = rtl::ToU32(rtl::Trim(texto));
    std::string out;
    for (char32_t c : s) {
        c = SemAcento(c);
        out += (c >= 0x20 && c <= 0x7E) ? char(c) : ' ';
    }
    return out.substr(0, Tamanho);
}

std::string TBRCodeEstatico::AsString() const {
    if (ChavePix.size() > kChave)
        throw rtl::Exception("Chave PIX " + ChavePix + " longa demais para o BR Code: " +
                             std::to_string(ChavePix.size()) + " caracteres, o máximo é " + std::to_string(kChave));
    std::string conta = CampoEMV("00", "br.gov.bcb.pix") + CampoEMV("01", ChavePix);
    // The additional information gives way to the key: it is cut so that
    // field 26 keeps within its 99 characters.
    const size_t espaco = conta.size() + 4 < kTamanhoMaximoCampo ? kTamanhoMaximoCampo - conta.size() - 4 : 0;
    if (const std::string info = Prefixo(infoAdicional, espaco); !info.empty()) conta += CampoEMV("02", info);
    // The txid names the payment to the receiver's bank: never cut, refused.
    if (TxId.size() > kTxId)
        throw rtl::Exception("BR Code: o txid " + TxId + " tem " + std::to_string(TxId.size()) +
                             " caracteres; o máximo é " + std::to_string(kTxId));
    // A static txid is letters and digits only (or "***").
    if (TxId != "***" && std::any_of(TxId.begin(), TxId.end(), [](unsigned char c) { return c >= 0x80 || !std::isalnum(c); }))
        throw rtl::Exception("BR Code: o txid " + TxId + " aceita apenas letras e números");
    return Fechar(CampoEMV("00", "01") + CampoEMV("26", conta) +
                  Comum(NomeRecebedor, CidadeRecebedor, CEPRecebedor, CodCategoriaComerciante, Valor,
                        TxId.empty() ? "***" : TxId));
}

std::string TBRCodeDinamico::AsString() const {
    // Point of initiation 12: the payload serves one payment. Its txid is
    // "***": the payer's bank takes the charge's own (26 to 35 characters,
    // past what field 62-05 holds) from the document at the location, so
    // without its URL the payload leads nowhere.
    if (URL.empty()) throw rtl::Exception("BR Code: a URL da location não foi informada");
    std::string conta = CampoEMV("00", "br.gov.bcb.pix") + CampoEMV("25", URL);
    return Fechar(CampoEMV("00", "01") + CampoEMV("01", "12") + CampoEMV("26", conta) +
                  Comum(NomeRecebedor, CidadeRecebedor, CEPRecebedor, CodCategoriaComerciante, Valor, "***"));
}

}  // namespace pix
