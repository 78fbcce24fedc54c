// KORVA_FIN.PKG_TITULO_RECEBER: receivable titles.
#include <cmath>
#include <string>
#include <utility>

#include "erpdb/routines/Routines.h"
#include "erpdb/routines/TituloRecebido.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

// The company's instalment separator ("/" while it has none) and format
// (none while it has none).
std::pair<std::string, std::string> ParcelaDaEmpresa(oraemu::Engine& engine, const rtl::Variant& empresa) {
    std::pair<std::string, std::string> parcela{"/", ""};
    oraemu::Params p{{"EMPRESA", empresa, false}};
    try {
        auto r = engine.Execute("SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA FROM KORVA_FIN.PARAMETROS "
                                " WHERE CODIGO_EMPRESA = :EMPRESA",
                                p);
        if (!r.Rows.empty()) {
            if (!r.Rows[0][0].IsNullOrEmpty()) parcela.first = rtl::VarToStr(r.Rows[0][0]);
            parcela.second = rtl::VarToStr(r.Rows[0][1]);
        }
    } catch (const oraemu::EOracleError& e) {
        // a database whose financial parameters are not there yet
        if (e.Code() != 942 && e.Code() != 904) throw;
    }
    return parcela;
}

// The settlement rows of a title: bank receipts, direct settlements and
// cheque receipts, with their write-off type, date and values.
const char* const kBaixas =
    "(SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO "
    "FROM KORVA_FIN.RECEBIMENTO_TITULO "
    "UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO "
    "FROM KORVA_FIN.RECEBIMENTO_FATURA "
    "UNION ALL SELECT SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO "
    "FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE)";

// The day an optional date argument stands for: today when left out.
rtl::Variant DataOuHoje(const oraemu::RoutineArgs& args, size_t index) {
    if (args.size() > index && !args[index].Value.IsNull()) return args[index].Value;
    return rtl::Variant(rtl::Date());
}

// The settlement rows that count on the day :D: those dated up to it; rows
// without a date count on any day.
const char* const kAteODia = "TRUNC(NVL(R.DATA, :D)) <= TRUNC(:D)";

// A title cancelled with its document (SITUACAO 'C') is owed no more.
const char* const kCancelado = "NVL(T.SITUACAO, ' ') = 'C'";

// Null for an unknown title, 0 for a cancelled one. A settlement row
// writes off its gross value (its net value when it carries no gross one).
// On a day (`data` given) the rows that count on it; without a day every
// row, whatever its date, as the title's settled state counts them: a
// write-off dated after today has settled the title all the same.
rtl::Variant ValorAberto(oraemu::Engine& engine, const rtl::Variant& titulo, const rtl::Variant& data) {
    oraemu::Params p{{"T", titulo, false}};
    std::string noDia;
    if (!data.IsNullOrEmpty()) {
        p.push_back({"D", data, false});
        noDia = std::string(" AND ") + kAteODia;
    }
    auto r = engine.Execute(
        std::string("SELECT CASE WHEN ") + kCancelado +
            " THEN 0 ELSE NVL(T.VALOR, 0) - NVL((SELECT SUM(NVL(R.VALOR_BRUTO, R.VALOR_LIQUIDO)) FROM " + kBaixas +
            " R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER" + noDia + "), 0) END "
            "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
        p);
    if (r.Rows.empty()) return rtl::Variant();
    return rtl::Variant(Centavos(r.Rows[0][0].AsFloat()));
}

// The fine and the interest that VALOR_ATUALIZADO adds on a day: nothing
// until the title is past the last day it is paid without charges
// (kVencimentoUtil), nor once nothing is open (a cancelled title
// included). The settlements that count on the day were charged what was
// due at their date: one dated past that day took the fine, so it is not
// charged again, and the interest runs on what is still open from the
// last such settlement, else from the due date. The installation's methods
// tell what the title's figures are, as its slips send them to the bank:
// MORA_DIARIA a percent of the open value a day under CALCULO_MORA
// "METODO_C", else an amount a day; MULTA a percent of the open value under
// CALCULO_MULTA "METODO_A", else an amount.
struct Encargos {
    double Multa = 0;
    double Mora = 0;
};

// CALCULO_MORA and CALCULO_MULTA of the installation; empty on a database
// that has not got the settings.
std::pair<std::string, std::string> MetodosEncargos(oraemu::Engine& engine) {
    try {
        auto r = engine.Execute("SELECT MAX(CALCULO_MORA), MAX(CALCULO_MULTA) FROM KORVA.CONFIG_KORVA");
        if (!r.Rows.empty()) return {rtl::VarToStr(r.Rows[0][0]), rtl::VarToStr(r.Rows[0][1])};
    } catch (const oraemu::EOracleError& e) {
        if (e.Code() != 942 && e.Code() != 904) throw;
    }
    return {};
}

Encargos EncargosDoDia(oraemu::Engine& engine, const rtl::Variant& titulo, const rtl::Variant& data) {
    Encargos e;
    const rtl::Variant aberto = ValorAberto(engine, titulo, data);
    if (aberto.IsNull() || aberto.AsFloat() <= 0) return e;
    oraemu::Params p{{"T", titulo, false}, {"D", data, false}};
    auto r = engine.Execute(
        std::string("SELECT CASE WHEN TRUNC(:D) > ") + kVencimentoUtil +
            " THEN TRUNC(:D) - TRUNC(T.DATA_VENCIMENTO) END, TRUNC(:D) - " +
            UltimaBaixaAposVencimento(kBaixas, "SEQUENCIAL_TITULO_RECEBER", "NVL(R.DATA, :D)", kVencimentoUtil) +
            ", NVL(T.MULTA, 0), NVL(T.MORA_DIARIA, 0) "
            "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
        p);
    if (r.Rows.empty() || r.Rows[0][0].IsNull() || r.Rows[0][0].AsFloat() <= 0) return e;
    const auto& l = r.Rows[0];
    const bool multaCobrada = !l[1].IsNull();
    const rtl::Variant& dias = multaCobrada ? l[1] : l[0];
    const auto [calculoMora, calculoMulta] = MetodosEncargos(engine);
    const auto decimal = [](const rtl::Variant& v) { return oraemu::Decimal::Of(v.AsFloat()); };
    const oraemu::Decimal cem = oraemu::Decimal::Of(int64_t(100));
    const oraemu::Decimal valor = decimal(aberto);
    const auto percentual = [&](const rtl::Variant& taxa) { return oraemu::Decimal::Divide(valor * decimal(taxa), cem); };
    if (!multaCobrada) e.Multa = Centavos(calculoMulta == "METODO_A" ? percentual(l[2]) : decimal(l[2]));
    const oraemu::Decimal moraDia = calculoMora == "METODO_C" ? percentual(l[3]) : decimal(l[3]);
    e.Mora = Centavos(decimal(dias) * moraDia);
    return e;
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIN, PKG_TITULO_RECEBER) {
    // codigo_transacao(titulo, tipo): the settlement transaction that settled
    // the title with a write-off type of that kind letter; null without one.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "CODIGO_TRANSACAO"), false},
                             {"TIPO", Arg(args, 1, "CODIGO_TRANSACAO"), false}};
            auto r = engine.Execute(
                "SELECT MAX(T.ID_TRANSACAO_LIQUIDACAO) FROM KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS E"
                "  JOIN KORVA_FIN.TRANSACAO_TIPO_BAIXA T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA"
                "  JOIN KORVA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA"
                " WHERE E.SEQUENCIAL_TITULO_RECEBER = :TITULO AND B.TIPO = :TIPO",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // formatanumerotituloreceber(empresa, numero, parcela, separador, formato):
    // the number, the separator and the instalment, padded with zeros to the
    // length of the format. Without a separator the company's own
    // (KORVA_FIN.PARAMETROS.SEPARADOR_SUFIXO_PARCELA) is used, "/" while the
    // company has none; without a format the company's own
    // (FORMATO_SUFIXO_PARCELA), no padding while it has none.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "FORMATANUMEROTITULORECEBER";
            const rtl::Variant& empresa = Arg(args, 0, nome);
            std::string numero = rtl::Trim(rtl::VarToStr(Arg(args, 1, nome)));
            const rtl::Variant& p = Arg(args, 2, nome);
            std::string separador = rtl::VarToStr(Arg(args, 3, nome));
            std::string formato = rtl::VarToStr(Arg(args, 4, nome));
            if (separador.empty() || formato.empty()) {
                const auto [daEmpresa, formatoDaEmpresa] = ParcelaDaEmpresa(engine, empresa);
                if (separador.empty()) separador = daEmpresa;
                if (formato.empty()) formato = formatoDaEmpresa;
            }
            std::string parcela =
                p.IsNullOrEmpty() ? std::string() : std::to_string(std::llround(p.AsFloat()));
            if (parcela.size() < formato.size()) parcela.insert(0, formato.size() - parcela.size(), '0');
            return rtl::Variant(numero + separador + parcela);
        },
        oraemu::RoutineType::String);

    // VALOR_RECEBIDO_TODOS(sequencial_titulo_receber): what the title has
    // received so far (0 for an unknown title or none received).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "VALOR_RECEBIDO_TODOS"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(VALOR_RECEBIDO), 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // geranossonumero(titulo): the next slip number of the bank and account
    // that own the title's number range (the correspondent's when the title
    // has one): the bank's NUMERO_BOLETO counter, or the account's when the
    // bank's TIPO_NUMERACAO_BOLETO is "C". The counter advances and the new
    // value goes to the title's NUMERO_TITULO_BANCO. A title already
    // numbered (neither null nor ".") keeps its number: the bank holds it,
    // and every reprint or retried run asks again.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "GERANOSSONUMERO"), false}};
            auto t = engine.Execute(
                "SELECT NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO), "
                "DECODE(T.BANCO_CORRESPONDENTE, NULL, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE), "
                "T.SEQ_CONTA_CORRESPONDENTE), TRIM(T.NUMERO_TITULO_BANCO) "
                "FROM KORVA_FIN.TITULO_RECEBER T LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
                "WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                p);
            if (t.Rows.empty()) throw oraemu::EOracleError(20001, "Título a receber não encontrado.");
            if (const std::string numero = rtl::VarToStr(t.Rows[0][2]); !numero.empty() && numero != ".")
                return rtl::Variant();
            const rtl::Variant banco = t.Rows[0][0];
            const rtl::Variant conta = t.Rows[0][1];
            if (banco.IsNull()) throw oraemu::EOracleError(20001, "Título a receber sem banco.");
            oraemu::Params pb{{"B", banco, false}, {"C", conta, false}};
            auto b = engine.Execute("SELECT NVL(TIPO_NUMERACAO_BOLETO, 'B') FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B",
                                    pb);
            if (b.Rows.empty()) throw oraemu::EOracleError(20001, "Banco do título não cadastrado.");
            const bool porConta = rtl::VarToStr(b.Rows[0][0]) == "C";
            if (porConta && conta.IsNull())
                throw oraemu::EOracleError(20001, "Título sem conta corrente para a numeração do boleto.");
            const char* ler = porConta
                                  ? "SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM KORVA_FIN.CONTA_CORRENTE "
                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = :C"
                                  : "SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B";
            auto n = engine.Execute(ler, pb);
            if (n.Rows.empty()) throw oraemu::EOracleError(20001, "Conta corrente da numeração não cadastrada.");
            oraemu::Params pn{{"N", n.Rows[0][0], false}, {"B", banco, false}, {"C", conta, false},
                              {"T", p[0].Value, false}};
            engine.Execute(porConta ? "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = :N "
                                      "WHERE SEQUENCIAL_CONTA_CORRENTE = :C"
                                    : "UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = :N WHERE CODIGO_BANCO = :B",
                           pn);
            engine.Execute("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = TO_CHAR(:N) "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                           pn);
            return rtl::Variant();
        });

    // valor_aberto(titulo [, data]): the title's value less what its
    // settlements wrote off up to that day (today when it is null); left
    // out, less what all of them wrote off, as the pending view and the
    // settlement screens take it; 0 once the title is cancelled.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return ValorAberto(engine, Arg(args, 0, "VALOR_ABERTO"),
                               args.size() > 1 ? DataOuHoje(args, 1) : rtl::Variant());
        },
        oraemu::RoutineType::Number);

    // valor_atualizado(titulo [, data]): the open value plus, once the title
    // is past due on that day (today when left out), its fine and its daily
    // interest for the days past due, by the installation's methods.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& titulo = Arg(args, 0, "VALOR_ATUALIZADO");
            const rtl::Variant data = DataOuHoje(args, 1);
            rtl::Variant aberto = ValorAberto(engine, titulo, data);
            if (aberto.IsNull()) return aberto;
            const Encargos e = EncargosDoDia(engine, titulo, data);
            return rtl::Variant(Centavos(oraemu::Decimal::Of(aberto.AsFloat()) + oraemu::Decimal::Of(e.Multa) +
                                         oraemu::Decimal::Of(e.Mora)));
        },
        oraemu::RoutineType::Number);

    // valor_liquidado(titulo, data, indice): the net values of the title's
    // settlement rows dated up to that day (rows without a date count); 0
    // when it has none. Values are kept in the title's currency, so the
    // index does not change them.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "VALOR_LIQUIDADO"), false}, {"D", DataOuHoje(args, 1), false}};
            auto r = engine.Execute(std::string("SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM ") + kBaixas +
                                        " R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T AND " + kAteODia,
                                    p);
            return rtl::Variant(Centavos(r.Rows.empty() ? 0.0 : r.Rows[0][0].AsFloat()));
        },
        oraemu::RoutineType::Number);

    // valor_cancelado(titulo): the net values of the title's settlement rows
    // whose write-off type is a cancellation (kind "N").
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "VALOR_CANCELADO"), false}};
            auto r = engine.Execute(std::string("SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM ") + kBaixas +
                                        " R, KORVA_FIN.TIPO_BAIXA B WHERE R.SEQUENCIAL_TITULO_RECEBER = :T"
                                        " AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'N'",
                                    p);
            return rtl::Variant(Centavos(r.Rows.empty() ? 0.0 : r.Rows[0][0].AsFloat()));
        },
        oraemu::RoutineType::Number);

    // valor_multa(titulo [, data]) and valor_mora(titulo [, data]): the fine
    // and the interest that valor_atualizado adds on that day, so that open
    // + fine + interest = updated; 0 while the title is not past due or
    // nothing is open.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return rtl::Variant(EncargosDoDia(engine, Arg(args, 0, "VALOR_MULTA"), DataOuHoje(args, 1)).Multa);
        },
        oraemu::RoutineType::Number);
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return rtl::Variant(EncargosDoDia(engine, Arg(args, 0, "VALOR_MORA"), DataOuHoje(args, 1)).Mora);
        },
        oraemu::RoutineType::Number);

    // atualiza_liquidacao(titulo): keeps the title's settled amount (the
    // gross values its settlement rows wrote off), settlement date and
    // write-off type (the latest settlement's, once nothing is left open;
    // empty while something is) and settlement user (the session's when
    // the title becomes settled) in step with its settlement rows.
    // Settlements of the same moment give the highest type code, so that
    // the type does not hang on the order rows are read in.
    // The settlement tables' row triggers call it.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.ATUALIZA_LIQUIDACAO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& titulo = Arg(args, 0, "ATUALIZA_LIQUIDACAO");
            if (titulo.IsNull()) return rtl::Variant();
            oraemu::Params p{{"T", titulo, false}};
            auto r = engine.Execute(std::string("SELECT COUNT(*), SUM(NVL(R.VALOR_BRUTO, R.VALOR_LIQUIDO)), MAX(R.DATA) FROM ") +
                                        kBaixas + " R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T",
                                    p);
            const bool tem = r.Rows[0][0].AsInteger() > 0;
            const double recebido = tem ? Centavos(r.Rows[0][1].AsFloat()) : 0;
            auto v = engine.Execute("SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", p);
            if (v.Rows.empty()) return rtl::Variant();
            const bool liquidado = tem && Centavos(v.Rows[0][0].AsFloat() - recebido) <= 0;
            rtl::Variant tipo;
            if (liquidado) {
                oraemu::Params pd{{"T", titulo, false}, {"D", r.Rows[0][2], false}};
                tipo = engine.Execute(std::string("SELECT MAX(R.CODIGO_TIPO_BAIXA) FROM ") + kBaixas +
                                          " R WHERE R.SEQUENCIAL_TITULO_RECEBER = :T AND (:D IS NULL OR R.DATA = :D)",
                                      pd)
                           .Rows[0][0];
            }
            oraemu::Params u{{"T", titulo, false},
                             {"R", tem ? rtl::Variant(recebido) : rtl::Variant(), false},
                             {"D", liquidado ? r.Rows[0][2] : rtl::Variant(), false},
                             {"U", liquidado ? rtl::Variant(engine.GetSession().User) : rtl::Variant(), false},
                             {"B", tipo, false}};
            // A title that stays settled on the same day keeps the user who
            // settled it: a change of a settlement's accounts is no new write-off.
            engine.Execute("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = :R, DATA_BAIXA = :D, "
                           "USUARIO_BAIXA = CASE WHEN :U IS NOT NULL AND USUARIO_BAIXA IS NOT NULL "
                           "AND (DATA_BAIXA = :D OR (DATA_BAIXA IS NULL AND :D IS NULL)) THEN USUARIO_BAIXA ELSE :U END, "
                           "CODIGO_TIPO_BAIXA = :B WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                           u);
            return rtl::Variant();
        });
    // possui_retirada_banco(titulo): 1 when the title carries the bank
    // withdrawal instruction (its company's CODIGO_INSTRUCAO_CANCELAMENTO of
    // the sales parameters), else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "POSSUI_RETIRADA_BANCO"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_VEN.PARAMETROS P, KORVA_FIN.INSTRUCAO_TITULO I"
                " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                "   AND I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO",
                p);
            return rtl::Variant(r.Rows[0][0].AsFloat() > 0 ? 1.0 : 0.0);
        },
        oraemu::RoutineType::Number);

    // gera_titulo_complementar(titulo, numero, empenho, especie_cobranca,
    // banco, conta, vencimento, origem_processo, tipo_valor): a new title
    // copying the source with the given number, commitment, collection kind,
    // bank, account and due date, valued at the source's updated value ("VT")
    // or open value ("VA"), and a conversion with the source as origin and
    // the new title as destination (items of ORIGEM "B"); the origin item's
    // settlement then closes what the source had open.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERA_TITULO_COMPLEMENTAR";
            const rtl::Variant& origem = Arg(args, 0, nome);
            const bool atualizado = rtl::UpperCase(rtl::VarToStr(Arg(args, 8, nome))) == "VT";
            oraemu::Params po{{"T", origem, false}};
            auto v = engine.Execute(std::string("SELECT KORVA_FIN.PKG_TITULO_RECEBER.") +
                                        (atualizado ? "VALOR_ATUALIZADO" : "VALOR_ABERTO") +
                                        "(T.SEQUENCIAL_TITULO_RECEBER), T.CODIGO_CLIENTE"
                                        " FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                                    po);
            if (v.Rows.empty()) throw oraemu::EOracleError(20001, "Título a receber não encontrado.");
            const double valor = Centavos(v.Rows[0][0].AsFloat());
            if (valor <= 0) throw oraemu::EOracleError(20001, "Título a receber sem valor a complementar.");
            const rtl::Variant novo =
                engine.Execute("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").Rows[0][0];
            // Everything else of the title stays the source's; settlement,
            // slip and approval data start empty, and the new duplicata is
            // not printed yet (the column's "G") whatever the source's is.
            static const char* const kCopiadas =
                "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA_ORIGEM, CODIGO_CLIENTE, CODIGO_CLIENTE_EMITENTE, "
                "CODIGO_CEDENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, "
                "CODIGO_OBJETO_CUSTO, SEQUENCIAL_NOTA_SAIDA, MORA_DIARIA, MULTA, ORIGEM, OBSERVACAO, "
                "VALOR_CAMBIO_FATURAMENTO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA";
            oraemu::Params pi{{"NOVO", novo, false},
                              {"T", origem, false},
                              {"NUMERO", Arg(args, 1, nome), false},
                              {"EMPENHO", Arg(args, 2, nome), false},
                              {"ESPECIE", Arg(args, 3, nome), false},
                              {"BANCO", Arg(args, 4, nome), false},
                              {"CONTA", Arg(args, 5, nome), false},
                              {"VENCIMENTO", Arg(args, 6, nome), false},
                              {"VALOR", rtl::Variant(valor), false},
                              {"USUARIO", rtl::Variant(engine.GetSession().User), false}};
            engine.Execute(std::string("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ") + kCopiadas +
                               ", NUMERO_TITULO, CODIGO_EMPENHO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                               "SEQUENCIAL_CONTA_CORRENTE, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_EMISSAO, VALOR, "
                               "SEQUENCIAL_TITULO_ANTERIOR, MANUAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                               "SELECT :NOVO, " + kCopiadas +
                               ", :NUMERO, :EMPENHO, :ESPECIE, :BANCO, :CONTA, TRUNC(:VENCIMENTO), TRUNC(:VENCIMENTO), "
                               "TRUNC(SYSDATE), :VALOR, SEQUENCIAL_TITULO_RECEBER, 1, :USUARIO, SYSDATE "
                               "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                           pi);
            const rtl::Variant conversao =
                engine.Execute("SELECT KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER.NEXTVAL FROM DUAL").Rows[0][0];
            oraemu::Params pc{{"C", conversao, false}, {"CLIENTE", v.Rows[0][1], false}, {"T", origem, false},
                              {"NOVO", novo, false}};
            engine.Execute("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) "
                           "VALUES (:C, TRUNC(SYSDATE), :CLIENTE)",
                           pc);
            engine.Execute("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                           "SEQUENCIAL_TITULO_DESTINO, ORIGEM) "
                           "VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :NOVO, 'B')",
                           pc);
            engine.Execute("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
                           "SEQUENCIAL_TITULO_ORIGEM, ORIGEM) "
                           "VALUES (KORVA_FIN.SQ_ITEM_CONVERSAO_RECEBER.NEXTVAL, :C, :T, 'B')",
                           pc);
            return rtl::Variant();
        });

    // exclui_titulo_complementar(titulo): removes what
    // gera_titulo_complementar made of the title (its destination titles
    // with what hangs on them, their conversions; the source's settlement
    // goes with its item).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "EXCLUI_TITULO_COMPLEMENTAR"), false}};
            const char* const conversoes =
                "(SELECT O.SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O"
                "  WHERE O.SEQUENCIAL_TITULO_ORIGEM = :T AND O.ORIGEM = 'B')";
            auto destinos = engine.Execute(
                std::string("SELECT SEQUENCIAL_TITULO_DESTINO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"
                            " WHERE SEQUENCIAL_TITULO_DESTINO IS NOT NULL AND SEQUENCIAL_CONVERSAO IN ") + conversoes,
                p);
            auto lista = engine.Execute(std::string("SELECT SEQUENCIAL_CONVERSAO FROM ") + conversoes + " X", p);
            for (const auto& c : lista.Rows) {
                oraemu::Params pc{{"C", c[0], false}};
                engine.Execute("DELETE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", pc);
                engine.Execute("DELETE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", pc);
            }
            for (const auto& d : destinos.Rows) {
                oraemu::Params pd{{"D", d[0], false}};
                ExcluiTitulosReceber(engine, pd, " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :D");
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
