// KORVA_FIN.PKG_TITULO_PAGAR: payable titles.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// A bank payment PT that no reversal undid.
const char* const kNaoEstornado =
    "NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO E"
    " WHERE E.SEQUENCIAL_PAGAMENTO_TITULO = PT.SEQUENCIAL_PAGAMENTO_TITULO)";

// The national currency, as the payables list reads it.
const char* const kMoedaNacional = "(SELECT CK.MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA CK)";

// The title TT's currency: a title without one is in the national currency.
const std::string kMoedaTitulo = std::string("NVL(TT.CODIGO_INDICE, ") + kMoedaNacional + ")";

// The bank payment PT (of title TT) in the currency `moeda`. A payment in
// another currency goes through reais: its VALOR_COTACAO is the rate of its
// own currency when that is foreign, else of the title's (a US$ title paid
// in reais); a currency it gives no rate of, or a payment recorded without
// one, takes the rate in force on the payment's day, and with none recorded
// by then the payment cannot be converted and counts nothing.
std::string PagamentoEm(const std::string& moeda) {
    const std::string paga = "NVL(PT.MOEDA_PAGAMENTO, " + kMoedaTitulo + ")";
    const std::string cotada = "DECODE(" + paga + ", " + kMoedaNacional + ", " + kMoedaTitulo + ", " + paga + ")";
    auto taxa = [&](const std::string& m) {
        return "CASE WHEN " + m + " = " + kMoedaNacional + " THEN 1 WHEN " + m + " = " + cotada +
               " THEN COALESCE(NULLIF(PT.VALOR_COTACAO, 0), KORVA_FIN.VALOR_INDICE(" + m +
               ", PT.DATA)) ELSE KORVA_FIN.VALOR_INDICE(" + m + ", PT.DATA) END";
    };
    return "CASE WHEN " + paga + " = " + moeda + " THEN PT.VALOR_BRUTO ELSE PT.VALOR_BRUTO * (" + taxa(paga) +
           ") / NULLIF(" + taxa(moeda) + ", 0) END";
}

// What the title's payments (not reversed) and invoice settlements paid up
// to the day `data` (all of them when it is null), as SQL over :T and :D,
// rounded to the cent: in the title's currency, or with `porMoeda` in the
// currency :M. The invoice settlements are in the title's currency and
// carry no rate, so they count only in it.
std::string PagoAte(bool porMoeda) {
    const std::string moeda = porMoeda ? std::string(":M") : kMoedaTitulo;
    return "ROUND(NVL((SELECT SUM(" + PagamentoEm(moeda) +
           ") FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.TITULO_PAGAR TT"
           " WHERE PT.SEQUENCIAL_TITULO_PAGAR = :T AND TT.SEQUENCIAL_TITULO_PAGAR = PT.SEQUENCIAL_TITULO_PAGAR"
           " AND (:D IS NULL OR TRUNC(PT.DATA) <= TRUNC(:D)) AND " + kNaoEstornado + "), 0)"
           " + NVL((SELECT SUM(PF.VALOR) FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR TF"
           " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :T AND TF.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR"
           " AND (:D IS NULL OR TRUNC(PF.DATA) <= TRUNC(:D))" +
           (porMoeda ? std::string(" AND TF.CODIGO_INDICE = :M") : std::string()) + "), 0), 2)";
}

// The open value: value less rebate less what was paid, never below 0;
// null for an unknown title.
rtl::Variant Aberto(oraemu::Engine& engine, const rtl::Variant& titulo, const rtl::Variant& data) {
    oraemu::Params p{{"T", titulo, false}, {"D", data, false}};
    auto r = engine.Execute("SELECT GREATEST(NVL(T.VALOR, 0) - NVL(T.ABATIMENTO, 0) - (" + PagoAte(false) +
                                "), 0) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
                            p);
    return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
}

// The rows PagoAte counts for title :T, with their dates: the bank payments
// no reversal undid and the invoice settlements, each read by the title.
const std::string kPagamentos = std::string(
    "(SELECT PT.SEQUENCIAL_TITULO_PAGAR, PT.DATA FROM KORVA_FIN.PAGAMENTO_TITULO PT"
    " WHERE PT.SEQUENCIAL_TITULO_PAGAR = :T AND ") + kNaoEstornado +
    " UNION ALL SELECT PF.SEQUENCIAL_TITULO_PAGAR, PF.DATA FROM KORVA_FIN.PAGAMENTO_FATURA PF"
    " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :T)";

// The note's items as they go into its titles' observations: one line per
// item, code, name and quantity; a null one (an unregistered material, no
// name, no quantity) joins as empty, as || does.
std::string ItensObs(oraemu::Engine& engine, const rtl::Variant& nota) {
    oraemu::Params p{{"N", nota, false}};
    auto r = engine.Execute("SELECT I.CODIGO_MATERIAL, M.NOME, I.QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA I,"
                            " KORVA_MAT.MATERIAL M WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N"
                            " AND M.CODIGO_MATERIAL(+) = I.CODIGO_MATERIAL ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                            p);
    std::string t;
    for (const auto& l : r.Rows)
        t += "\n" + rtl::VarToStr(l[0]) + " - " + rtl::VarToStr(l[1]) + " - " + rtl::VarToStr(l[2]);
    return t;
}

// The note's titles: through its instalments, else those naming the note;
// in parentheses, so that a condition ANDed after it binds both branches.
const char* const kTitulosDaNota =
    " WHERE (T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.VENCIMENTOS_NOTA V"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N) OR (T.SEQUENCIAL_NOTA_ENTRADA = :N AND NOT EXISTS (SELECT 1"
    " FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N)))";

// Whether `linha` is a line ItensObs writes: a code, the name of that
// material (empty when it has none or no row) and a quantity.
bool LinhaDeItem(oraemu::Engine& engine, const std::string& linha) {
    const size_t a = linha.find(" - "), b = linha.rfind(" - ");
    if (a == std::string::npos || b == a) return false;
    const std::string quantidade = linha.substr(b + 3);
    if (!quantidade.empty()) {
        char* fim = nullptr;
        std::strtod(quantidade.c_str(), &fim);
        if (*fim != '\0') return false;
    }
    oraemu::Params p{{"C", rtl::Variant(linha.substr(0, a)), false}};
    auto r = engine.Execute("SELECT NOME FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :C", p);
    const std::string nome = r.Rows.empty() ? std::string() : rtl::VarToStr(r.Rows[0][0]);
    return linha.substr(a + 3, b - a - 3) == nome;
}

// The note's titles, each with its observation and the item text of the
// other notes it pays.
struct TituloDaNota {
    rtl::Variant Chave;
    std::string Observacao;
    std::vector<std::string> ItensDeOutras;
};
std::vector<TituloDaNota> TitulosDaNota(oraemu::Engine& engine, const rtl::Variant& nota) {
    oraemu::Params p{{"N", nota, false}};
    std::vector<TituloDaNota> r;
    for (const auto& l : engine.Execute(std::string("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.OBSERVACAO"
                                                    " FROM KORVA_FIN.TITULO_PAGAR T") + kTitulosDaNota,
                                        p)
                             .Rows) {
        TituloDaNota t{l[0], rtl::VarToStr(l[1]), {}};
        oraemu::Params o{{"N", nota, false}, {"T", l[0], false}};
        for (const auto& n : engine.Execute("SELECT V.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.VENCIMENTOS_NOTA V"
                                            " WHERE V.SEQUENCIAL_TITULO_PAGAR = :T AND V.SEQUENCIAL_NOTA_ENTRADA <> :N"
                                            " UNION SELECT T.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR T"
                                            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T AND T.SEQUENCIAL_NOTA_ENTRADA <> :N",
                                            o)
                                 .Rows)
            t.ItensDeOutras.push_back(ItensObs(engine, n[0]));
        r.push_back(std::move(t));
    }
    return r;
}

// The observation without the item lines a closing of the note left at its
// end: also those of items changed since (a note closed with divergences
// is edited and closed again), up to where another note's items end.
std::string SemItensNoFim(oraemu::Engine& engine, const TituloDaNota& t, std::string obs) {
    for (;;) {
        const bool deOutra = std::any_of(t.ItensDeOutras.begin(), t.ItensDeOutras.end(), [&](const std::string& i) {
            return !i.empty() && obs.size() >= i.size() && obs.compare(obs.size() - i.size(), i.size(), i) == 0;
        });
        const size_t p = obs.rfind('\n');
        if (deOutra || p == std::string::npos || !LinhaDeItem(engine, obs.substr(p + 1))) return obs;
        obs.erase(p);
    }
}

void GravaObservacao(oraemu::Engine& engine, const TituloDaNota& t, const std::string& obs) {
    if (obs == t.Observacao) return;
    oraemu::Params p{{"T", t.Chave, false}, {"O", obs.empty() ? rtl::Variant() : rtl::Variant(obs), false}};
    engine.Execute("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = :O WHERE SEQUENCIAL_TITULO_PAGAR = :T", p);
}

}  // namespace

ERPDB_ROUTINES(KORVA_FIN, PKG_TITULO_PAGAR) {
    // concatena_itens_obs_titulo(nota): the note's items appended to its
    // titles' observations once (a title that has them keeps them), in place
    // of the lines an earlier closing appended; apagar_itens_obs_titulo(nota)
    // takes that text out again.
    oraemu::RegisterRoutine("KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const rtl::Variant nota = Arg(args, 0, "CONCATENA_ITENS_OBS_TITULO");
                                const std::string itens = ItensObs(engine, nota);
                                for (const TituloDaNota& t : TitulosDaNota(engine, nota))
                                    if (itens.empty() || t.Observacao.find(itens) == std::string::npos)
                                        GravaObservacao(engine, t, SemItensNoFim(engine, t, t.Observacao) + itens);
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                const rtl::Variant nota = Arg(args, 0, "APAGAR_ITENS_OBS_TITULO");
                                const std::string itens = ItensObs(engine, nota);
                                for (const TituloDaNota& t : TitulosDaNota(engine, nota)) {
                                    std::string obs = t.Observacao;
                                    for (size_t p; !itens.empty() && (p = obs.find(itens)) != std::string::npos;)
                                        obs.erase(p, itens.size());
                                    GravaObservacao(engine, t, SemItensNoFim(engine, t, obs));
                                }
                                return rtl::Variant();
                            });
    // LiberacaoVencimentoPagar(empresa, fornecedor, titulo, usuario, vencimento):
    // 1 when the title's due date is released for the user
    // (KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR, any due date when the row has
    // none), else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "LIBERACAOVENCIMENTOPAGAR";
            oraemu::Params p{{"EMPRESA", Arg(args, 0, nome), false},
                             {"FORNECEDOR", Arg(args, 1, nome), false},
                             {"TITULO", Arg(args, 2, nome), false},
                             {"USUARIO", Arg(args, 3, nome), false},
                             {"VENCIMENTO", Arg(args, 4, nome), false}};
            oraemu::ExecResult r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR L "
                "WHERE L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_FORNECEDOR = :FORNECEDOR "
                "AND L.NUMERO_TITULO = :TITULO AND UPPER(L.USUARIO_LIBERADO) = UPPER(:USUARIO) "
                "AND (L.DATA_VENCIMENTO IS NULL OR TRUNC(L.DATA_VENCIMENTO) = TRUNC(:VENCIMENTO))",
                p);
            bool liberado = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
            return rtl::Variant(static_cast<long long>(liberado ? 1 : 0));
        },
        oraemu::RoutineType::Number);

    // ValorCompensacaoAdiantamento(sequencial_titulo_pagar): what payable
    // titles settled with the advance title took of it
    // (KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO); 0 without such payments.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "VALORCOMPENSACAOADIANTAMENTO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(VALOR_PAGO), 0) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO "
                "WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // atualizaImpostoTituloDataPgto(nota, tributacao, empresa): after one of
    // the note's titles went, the title of a tax line that is gone goes too,
    // and the note's open tax titles take the earliest due date of its
    // other open titles of the company (unchanged when none is left).
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "ATUALIZAIMPOSTOTITULODATAPGTO";
            oraemu::Params p{{"N", Arg(args, 0, nome), false}, {"TR", Arg(args, 1, nome), false},
                             {"E", Arg(args, 2, nome), false}};
            engine.Execute("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
                           " AND :TR IS NOT NULL AND SEQUENCIAL_TRIBUTACAO_ENTRADA = :TR AND DATA_BAIXA IS NULL"
                           " AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE"
                           " WHERE TE.SEQUENCIAL_TRIBUTACAO_ENTRADA = :TR)",
                           p);
            auto r = engine.Execute("SELECT MIN(T.DATA_VENCIMENTO) FROM KORVA_FIN.TITULO_PAGAR T"
                                    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND T.CODIGO_EMPRESA = :E"
                                    " AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL AND T.DATA_BAIXA IS NULL"
                                    " AND NVL(T.ORIGEM, 'M') NOT IN ('A', 'T')",
                                    p);
            if (r.Rows.empty() || r.Rows[0][0].IsNull()) return rtl::Variant();
            oraemu::Params u{{"N", p[0].Value, false}, {"E", p[2].Value, false}, {"D", r.Rows[0][0], false}};
            engine.Execute("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :D, DATA_VENCIMENTO_ORIGINAL = :D"
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_EMPRESA = :E"
                           " AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL AND DATA_BAIXA IS NULL",
                           u);
            return rtl::Variant();
        });

    // VALOR_ABERTO(titulo[, data]): the value less the rebate less what the
    // bank payments and the invoice settlements paid up to the day in the
    // title's currency (a reversed payment no longer counts), never below 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return Aberto(engine, Arg(args, 0, "VALOR_ABERTO"), args.size() > 1 ? args[1].Value : rtl::Variant());
        },
        oraemu::RoutineType::Number);

    // VALOR_LIQUIDADO(titulo, data, indice): what was paid up to the day,
    // counted in that currency.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "VALOR_LIQUIDADO";
            oraemu::Params p{{"T", Arg(args, 0, nome), false}, {"D", Arg(args, 1, nome), false},
                             {"M", Arg(args, 2, nome), false}};
            auto r = engine.Execute("SELECT " + PagoAte(true) + " FROM DUAL", p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // VALOR_ATUALIZADO(titulo, data): 0 for a settled title or one with
    // nothing open; else the open value, plus the fine and the daily interest
    // for each day past the due date when it is late (a title due on a
    // weekend or holiday is not, on the next business day), plus the fixed
    // interest, less the discount still valid on the day (a percentage of
    // the value for TIPO_DESCONTO 'P'). The payments that count on the day
    // were charged what was due at their date: the first one took the fixed
    // interest, the first one past the due date the fine, and the interest
    // runs from the last one past the due date.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "VALOR_ATUALIZADO";
            const rtl::Variant& titulo = Arg(args, 0, nome);
            const rtl::Variant& data = Arg(args, 1, nome);
            rtl::Variant aberto = Aberto(engine, titulo, data);
            if (aberto.IsNull()) return rtl::Variant();
            oraemu::Params p{{"T", titulo, false}, {"D", data, false}, {"A", aberto, false}};
            const std::string ultimo =
                UltimaBaixaAposVencimento(kPagamentos, "SEQUENCIAL_TITULO_PAGAR", "R.DATA", kVencimentoUtil);
            auto r = engine.Execute(
                "SELECT CASE WHEN T.DATA_BAIXA IS NOT NULL OR :A <= 0 THEN 0 ELSE"
                " :A"
                " + CASE WHEN TRUNC(:D) > " + std::string(kVencimentoUtil) +
                "   THEN CASE WHEN " + ultimo + " IS NULL THEN NVL(T.MULTA, 0) ELSE 0 END"
                "     + NVL(T.MORA_DIARIA, 0) * (TRUNC(:D) - NVL(" + ultimo + ", TRUNC(T.DATA_VENCIMENTO))) ELSE 0 END"
                " + CASE WHEN EXISTS (SELECT 1 FROM " + kPagamentos + " R"
                "     WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                "     AND (:D IS NULL OR TRUNC(R.DATA) <= TRUNC(:D))) THEN 0 ELSE NVL(T.VALOR_JUROS, 0) END"
                " - CASE WHEN NVL(T.DESCONTO, 0) > 0 AND T.DATA_DESCONTO IS NOT NULL"
                "     AND TRUNC(T.DATA_DESCONTO) >= TRUNC(:D)"
                "   THEN DECODE(T.TIPO_DESCONTO, 'P', ROUND(T.VALOR * T.DESCONTO / 100, 2), T.DESCONTO) ELSE 0 END"
                " END FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // VALOR_PAGO(titulo): everything paid in the title's currency, reversals
    // taken out.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"T", Arg(args, 0, "VALOR_PAGO"), false}, {"D", rtl::Variant(), false}};
            auto r = engine.Execute("SELECT " + PagoAte(false) + " FROM DUAL", p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
    // CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO,
    // CONCATENA_DATA_VENCIMENTO, CONCATENA_OBS_TITULO_RECIBO(favorecido, data):
    // of the titles in key list 0 whose payee (the customer, else the
    // supplier) is `favorecido` — with a date, only those paid that day by a
    // payment no reversal undid —
    // the numbers, emission dates, due dates or observations joined by ", "
    // in key order; null when there is none.
    struct Concatena {
        const char* nome;
        const char* coluna;
    };
    static const Concatena concatenas[] = {
        {"CONCATENA_NUMERO_TITULO", "T.NUMERO_TITULO"},
        {"CONCATENA_DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"},
        {"CONCATENA_DATA_VENCIMENTO", "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"},
        {"CONCATENA_OBS_TITULO_RECIBO", "T.OBSERVACAO"},
    };
    for (const Concatena& c : concatenas) {
        const std::string nome = c.nome, coluna = c.coluna;
        oraemu::RegisterRoutine(
            "KORVA_FIN.PKG_TITULO_PAGAR." + nome, oraemu::RoutineKind::Function,
            [nome, coluna](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"F", Arg(args, 0, nome), false}, {"D", Arg(args, 1, nome), false}};
                auto r = engine.Execute(
                    "SELECT " + coluna + " FROM KORVA_FIN.TITULO_PAGAR T"
                    " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"
                    "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :F"
                    "   AND (:D IS NULL OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P"
                    "         WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:D)"
                    "           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO E"
                    "                WHERE E.SEQUENCIAL_PAGAMENTO_TITULO = P.SEQUENCIAL_PAGAMENTO_TITULO)))"
                    " ORDER BY T.SEQUENCIAL_TITULO_PAGAR",
                    p);
                std::string texto;
                for (const auto& linha : r.Rows) {
                    if (linha[0].IsNull()) continue;
                    if (!texto.empty()) texto += ", ";
                    texto += linha[0].AsString();
                }
                return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
            },
            oraemu::RoutineType::String);
    }
}

}  // namespace erpdb::routines
