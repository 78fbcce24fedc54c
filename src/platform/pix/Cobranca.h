#pragma once
// The documents of the BACEN API Pix v2 that the module sends and reads:
// payload locations, immediate ("cob") and due-date ("cobv") charges, a
// charge's revision, the payments it received and the problem answer.
// Amounts go out as the API writes them ("123.45"); dates as "yyyy-mm-dd".
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace pix {

enum TACBrPIXStatusCobranca {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP
};
std::string StatusCobrancaToString(TACBrPIXStatusCobranca s);
TACBrPIXStatusCobranca StringToStatusCobranca(const std::string& s);

// Rounds to four decimals, as the charge amounts are kept.
double ValorMonetario(double v);

struct TACBrPIXLocationSolicitada {
    std::string tipoCob;  // "cob", "cobv" or empty
    std::string AsJSON() const;  // "{}" when empty
    void Clear() { *this = {}; }
};

struct TACBrPIXLocationCompleta {
    std::int64_t id = 0;
    std::string txid, location, tipoCob, criacao;
    void Clear() { *this = {}; }
    // Errors in the text are raised as rtl::Exception.
    void LoadFromJSON(const std::string& json);
};

struct TACBrPIXDevedor {
    std::string cpf, cnpj, nome;
};

struct TACBrPIXCobSolicitada {
    int expiracao = 0;  // seconds
    TACBrPIXDevedor devedor;
    double original = 0;
    bool modalidadeAlteracao = false;
    std::string chave, solicitacaoPagador;
    void Clear() { *this = {}; }
    std::string AsJSON() const;
};

struct TACBrPIXValorPerc {
    int modalidade = 0;
    double valorPerc = 0;
};
struct TACBrPIXDescontoDataFixa {
    rtl::TDateTime data;
    double valorPerc = 0;
};

struct TACBrPIXCobVSolicitada {
    rtl::TDateTime dataDeVencimento;
    int validadeAposVencimento = 0;
    TACBrPIXDevedor devedor;
    double original = 0;
    TACBrPIXValorPerc multa, juros, desconto;
    std::vector<TACBrPIXDescontoDataFixa> descontoDataFixa;
    std::string chave, solicitacaoPagador;
    void Clear() { *this = {}; }
    std::string AsJSON() const;
};

struct TACBrPIXCobRevisada {
    TACBrPIXStatusCobranca status = stcNENHUM;
    void Clear() { *this = {}; }
    std::string AsJSON() const;
};

struct TACBrPIXPix {
    std::string endToEndId, txid;
    double valor = 0;
    rtl::TDateTime horario;
};

// A charge as the API returns it, for both kinds.
struct TACBrPIXCobCompleta {
    std::string txid, location, pixCopiaECola;
    TACBrPIXStatusCobranca status = stcNENHUM;
    TACBrPIXLocationCompleta loc;
    double original = 0;
    std::vector<TACBrPIXPix> pix;
    std::string JSONOriginal;  // the answer as it came
    void Clear() { *this = {}; }
    void LoadFromJSON(const std::string& json);
    std::string AsJSON() const { return JSONOriginal; }
};

struct TACBrPIXViolacao {
    std::string razao, propriedade, valor;
};

struct TACBrPIXProblema {
    int status = 0;
    std::string title, detail, type, correlationId;
    std::vector<TACBrPIXViolacao> violacoes;
    void Clear() { *this = {}; }
    void LoadFromJSON(const std::string& json);
};

}  // namespace pix
