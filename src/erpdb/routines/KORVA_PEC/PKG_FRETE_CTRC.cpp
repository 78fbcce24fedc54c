// KORVA_PEC.PKG_FRETE_CTRC: the invoice and titles of a freight bill, their
// undoing, the bill's cancellation and the bills generated from invoices.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "erpdb/routines/TituloRecebido.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

// A statement with its binds (the engine takes them by reference).
oraemu::ExecResult Sql(oraemu::Engine& engine, std::string_view sql, oraemu::Params p = {}) {
    return engine.Execute(sql, p);
}

rtl::Variant Primeiro(const oraemu::ExecResult& r) { return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0]; }

// A code passed as number or text; 0 for null, empty or zero (the screen
// passes 0 for the side it does not generate).
double Codigo(const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return 0;
    if (v.Type() == rtl::VarType::String) {
        const std::string t = rtl::Trim(v.AsString());
        return t.empty() ? 0 : rtl::StrToFloat(t);
    }
    return v.AsFloat();
}

rtl::Variant NuloSeZero(double v) { return v == 0 ? rtl::Variant() : rtl::Variant(v); }

// The named argument (=>) `nome`, else the one at `posicao`.
const rtl::Variant& Nomeado(const oraemu::RoutineArgs& args, const char* nome, size_t posicao, const char* rotina) {
    for (const auto& a : args)
        if (rtl::SameText(a.Name, nome)) return a.Value;
    return Arg(args, posicao, rotina);
}

// Where a CEP is read: the table, its key column and the key's value.
struct OrigemCep {
    const char* Tabela;
    const char* Chave;
    rtl::Variant Valor;
};

// The registered city of the first CEP found, in the order given; null when
// none leads to one.
rtl::Variant CidadePorCep(oraemu::Engine& engine, std::initializer_list<OrigemCep> origens) {
    for (const OrigemCep& o : origens) {
        const rtl::Variant cidade = Primeiro(Sql(engine,
            std::string("SELECT MIN(CI.ID_CIDADE) FROM ") + o.Tabela + " X, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI" +
                " WHERE X." + o.Chave + " = :K AND CE.CEP = X.CEP AND CI.ID_CIDADE = CE.CODIGO_CIDADE",
            {{"K", o.Valor, false}}));
        if (!cidade.IsNullOrEmpty()) return cidade;
    }
    return rtl::Variant();
}

struct Frete {
    rtl::Variant Empresa, Numero, Emissao, Valor, Pagador, NotaSaida, NotaEntrada;
};

Frete LeFrete(oraemu::Engine& engine, const rtl::Variant& id) {
    auto r = Sql(engine, 
        "SELECT CODIGO_EMPRESA, NUMERO_CTRC, DATA_EMISSAO, NVL(VALOR_TOTAL, 0),"
        " DECODE(QUEMPAGA, 0, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO),"
        " SEQUENCIAL_NOTA_SAIDA_FRETE, SEQUENCIAL_NOTA_ENTRADA"
        " FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID",
        {{"ID", id, false}});
    if (r.Rows.empty()) throw oraemu::EOracleError(20001, "Frete " + rtl::VarToStr(id) + " não encontrado.");
    const auto& l = r.Rows[0];
    return {l[0], l[1], l[2], l[3], l[4], l[5], l[6]};
}

// The number and series of a generated bill, as the freight-bill screen
// gives a new bill of the company: with CT-e in production the CT-e
// numbering and SERIE_CTE; otherwise one after the company's bills (without
// per-company control, after those of every company sharing the numbering)
// in the outbound-freight category's series, "U" without one. A number drawn
// any other way is one the screen proposes again.
struct NumeroCtrc {
    rtl::Variant Numero, Serie;
};

NumeroCtrc ProximoCtrc(oraemu::Engine& engine, const rtl::Variant& empresa) {
    oraemu::Params e{{"E", empresa, false}};
    const auto par = Sql(engine,
        "SELECT UTILIZA_CTE, IDENTIFICACAO_AMBIENTE_CTE, CONTROLA_CTRC_EMPRESA, SERIE_CTE"
        " FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        e);
    auto coluna = [&](size_t c) { return par.Rows.empty() ? rtl::Variant() : par.Rows[0][c]; };
    if (NumOuZero(coluna(0)) == 1 && NumOuZero(coluna(1)) == 1)
        return {Primeiro(Sql(engine, "SELECT KORVA_MAT.GERAR_NUMERO_CTE(:E) FROM DUAL", e)), coluna(3)};
    oraemu::Params n{{"E", empresa, false}, {"CONTROLA", coluna(2), false}};
    const rtl::Variant numero = Primeiro(Sql(engine,
        "SELECT NVL(MAX(FC.NUMERO_CTRC), 0) + 1 FROM KORVA_PEC.FRETE_CTRC FC"
        " WHERE ((:CONTROLA = 1 AND FC.CODIGO_EMPRESA = :E)"
        "     OR (NVL(:CONTROLA, 0) = 0"
        "         AND FC.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS P"
        "                                    WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0)))",
        n));
    const std::string serie = rtl::VarToStr(Primeiro(Sql(engine,
        "SELECT CP.SERIE FROM KORVA_VEN.PARAMETROS P, KORVA_VEN.CATEGORIA_PEDIDO CP"
        " WHERE P.CATEGORIA_FRETE_SAIDA = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND P.CODIGO_EMPRESA = :E",
        e)));
    return {numero, rtl::Variant(serie.empty() ? std::string("U") : serie)};
}

// The weight and the freight of one group of invoices shared over them.
using Reparte = std::function<void(const std::vector<size_t>& grupo, const oraemu::Decimal& peso,
                                   const oraemu::Decimal& frete)>;

// The product tare of one box: its individual packs, the box and the
// production tare, nulls as 0.
#define TARA_PRODUTO \
    "(NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0)" \
    " + NVL(PR.TARA_PRODUCAO, 0))"

// An order's gross weight: its batches with their own tare, else the
// product's, and its items without batches with the product's tare per box;
// bone-in meat ("CCO") without tare.
const char* const kPesoBrutoPedido =
    "SELECT NVL(SUM(X.PESO), 0) FROM ("
    " SELECT NVL(L.PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,"
    "        CASE WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL ELSE " TARA_PRODUTO " END) PESO"
    "   FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_PCP.LOTE_ENTRADA LE,"
    "        KORVA_VEN.PRODUTO PR, KORVA_VEN.EMBALAGEM E"
    "  WHERE IP.SEQUENCIAL_PEDIDO = :P AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "    AND LE.ID_ITEM_PEDIDO_LOTE(+) = L.ID_ITEM_PEDIDO_LOTE"
    "    AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO AND E.ID_EMBALAGEM(+) = PR.ID_EMBALAGEM"
    " UNION ALL"
    " SELECT NVL(IP.QUANTIDADE_PESO, 0)"
    "        + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, " TARA_PRODUTO " * NVL(IP.QUANTIDADE_FATURAR, 0))"
    "   FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.EMBALAGEM E"
    "  WHERE IP.SEQUENCIAL_PEDIDO = :P"
    "    AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L0"
    "                     WHERE L0.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"
    "    AND PR.SEQUENCIAL_PRODUTO(+) = IP.SEQUENCIAL_PRODUTO AND E.ID_EMBALAGEM(+) = PR.ID_EMBALAGEM) X";

#undef TARA_PRODUTO

// Automatic freight: `peso` and `frete` are the totals of the invoices'
// orders on the loading list (each order once, at the largest freight of its
// rows, and its gross weight). Each bill carries its own order's freight and
// weight, shared by weight only among the invoices of one order; an invoice
// whose order is not on the list carries none. Orders that no longer add up
// to the totals (changed since they were read, or the order of an invoice
// left out) are refused: their freight would go on another customer's bill.
void ReparteFretePedidos(oraemu::Engine& engine, const oraemu::ExecResult& notas, const rtl::Variant& romaneio,
                         const oraemu::Decimal& peso, const oraemu::Decimal& frete, const Reparte& reparte) {
    std::map<double, std::vector<size_t>> grupos;
    for (size_t i = 0; i < notas.Rows.size(); ++i) {
        const double pedido = NumOuZero(notas.Rows[i][10]);
        if (pedido != 0) grupos[pedido].push_back(i);
    }
    std::vector<const std::vector<size_t>*> pedidos;
    std::vector<oraemu::Decimal> fretes, pesos;
    oraemu::Decimal somaFretes, somaPesos;
    for (const auto& [pedido, grupo] : grupos) {
        const oraemu::Params p{{"P", rtl::Variant(pedido), false}, {"ROM", romaneio, false}};
        const rtl::Variant valor = Primeiro(Sql(engine,
            "SELECT MAX(NVL(P.VALOR_FRETE, 0)) FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P"
            " WHERE R.SEQUENCIAL_ROMANEIO = :ROM AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
            "   AND P.SEQUENCIAL_PEDIDO = :P", p));
        if (valor.IsNullOrEmpty()) continue;
        pedidos.push_back(&grupo);
        fretes.push_back(oraemu::Decimal::Of(valor.AsFloat()));
        pesos.push_back(oraemu::Decimal::Of(NumOuZero(Primeiro(Sql(engine, kPesoBrutoPedido, p)))));
        somaFretes = somaFretes + fretes.back();
        somaPesos = somaPesos + pesos.back();
    }
    if (somaFretes.Round(2) != frete || somaPesos.Round(3) != peso)
        throw oraemu::EOracleError(
            20001, "Frete dos pedidos das notas (" + rtl::FormatFloat("#,##0.00", somaFretes.Round(2).ToDouble()) +
                       "; " + rtl::FormatFloat("#,##0.000", somaPesos.Round(3).ToDouble()) +
                       " kg) difere do informado (" + rtl::FormatFloat("#,##0.00", frete.ToDouble()) + "; " +
                       rtl::FormatFloat("#,##0.000", peso.ToDouble()) + " kg).");
    // Each order's to the cent and to the gram, what the rounding leaves on
    // the largest, so that the orders add up to the totals.
    std::vector<oraemu::Decimal> fretesPedido, pesosPedido;
    for (size_t k = 0; k < pedidos.size(); ++k) {
        fretesPedido.push_back(fretes[k].Round(2));
        pesosPedido.push_back(pesos[k].Round(3));
    }
    SobraNoMaior(fretesPedido, fretes, frete);
    SobraNoMaior(pesosPedido, pesos, peso);
    for (size_t k = 0; k < pedidos.size(); ++k) reparte(*pedidos[k], pesosPedido[k], fretesPedido[k]);
}

}  // namespace

ERPDB_ROUTINES(KORVA_PEC, PKG_FRETE_CTRC) {
    // GERA_NOTA(id_frete_ctrc, objeto_custo_pagar, observacao,
    // vencimento_pagar, objeto_custo_receber, especie_cobranca_receber,
    // vencimento_receber, observacao_receber, empenho_receber, empenho_pagar):
    // the freight's outbound invoice (species and series of the company's
    // freight parameters) for the paying entity, with a receivable title
    // when a charge species is given; an inbound invoice of the freight-title
    // supplier with its payable title when a payable commitment or cost
    // object is given. Both links stay on the bill; a bill that has them is
    // refused.
    oraemu::RegisterRoutine(
        "KORVA_PEC.PKG_FRETE_CTRC.GERA_NOTA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERA_NOTA";
            const rtl::Variant id = Arg(args, 0, nome);
            const double objetoPagar = Codigo(Arg(args, 1, nome));
            const rtl::Variant observacao = Arg(args, 2, nome);
            const rtl::Variant vencimentoPagar = Arg(args, 3, nome);
            const double objetoReceber = Codigo(Arg(args, 4, nome));
            const double especie = Codigo(Arg(args, 5, nome));
            const rtl::Variant vencimentoReceber = Arg(args, 6, nome);
            const rtl::Variant observacaoReceber = Arg(args, 7, nome);
            const double empenhoReceber = Codigo(Arg(args, 8, nome));
            const double empenhoPagar = Codigo(Arg(args, 9, nome));

            const Frete f = LeFrete(engine, id);
            if (!f.NotaSaida.IsNullOrEmpty() || !f.NotaEntrada.IsNullOrEmpty())
                throw oraemu::EOracleError(20001, "O frete " + rtl::VarToStr(f.Numero) +
                                                      " já possui nota gerada. Desfaça a nota antes de gerá-la novamente.");
            auto par = Sql(engine, 
                "SELECT ESPECIE_NOTA_FRETE, SERIE_NOTA_FRETE, FORNECEDOR_TITULO_FRETE"
                " FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                {{"E", f.Empresa, false}});
            const rtl::Variant especieNota = par.Rows.empty() ? rtl::Variant() : par.Rows[0][0];
            const rtl::Variant serieNota = par.Rows.empty() ? rtl::Variant() : par.Rows[0][1];
            const rtl::Variant fornecedor = par.Rows.empty() ? rtl::Variant() : par.Rows[0][2];
            const rtl::Variant cliente = Primeiro(Sql(engine, 
                "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :P", {{"P", f.Pagador, false}}));
            const std::string usuario = engine.GetSession().User;

            const rtl::Variant nota = Primeiro(Sql(engine, "SELECT KORVA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL"));
            Sql(engine, 
                "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE,"
                " DATA_EMISSAO, DATA_SAIDA, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, ORIGEM)"
                " VALUES (:N, :E, :NUM, :ESP, :SER, :DT, :DT, :V, :V, :CLI, 'I', 'F')",
                {{"N", nota, false},
                 {"E", f.Empresa, false},
                 {"NUM", f.Numero, false},
                 {"ESP", especieNota, false},
                 {"SER", serieNota, false},
                 {"DT", f.Emissao, false},
                 {"V", f.Valor, false},
                 {"CLI", cliente, false}});
            if (especie != 0) {
                const rtl::Variant titulo =
                    Primeiro(Sql(engine, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL"));
                Sql(engine, 
                    // the bill's company is also the title's local one (the
                    // settlement lists open titles by local company), and its
                    // species the collection kind's (the browse lists titles
                    // by species)
                    "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                    " NUMERO_TITULO, PARCELA, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, SEQUENCIAL_NOTA_SAIDA,"
                    " DATA_EMISSAO, DATA_VENCIMENTO,"
                    " DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_CLIENTE, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO,"
                    " SITUACAO, ORIGEM, USUARIO_CRIACAO, DATA_CRIACAO)"
                    " VALUES (:T, :E, :E, :NUM, 1, :ESP,"
                    " (SELECT EC.SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_COBRANCA EC"
                    "   WHERE EC.ID_ESPECIE_COBRANCA = :ESP), :N, :DT, TRUNC(:VENC), TRUNC(:VENC), :V, :CLI, :OC, :EMP, :OBS,"
                    " 'A', 'F', :U, SYSDATE)",
                    {{"T", titulo, false},
                     {"E", f.Empresa, false},
                     {"NUM", rtl::VarToStr(f.Numero), false},
                     {"ESP", rtl::Variant(especie), false},
                     {"N", nota, false},
                     {"DT", f.Emissao, false},
                     {"VENC", vencimentoReceber, false},
                     {"V", f.Valor, false},
                     {"CLI", cliente, false},
                     {"OC", NuloSeZero(objetoReceber), false},
                     {"EMP", NuloSeZero(empenhoReceber), false},
                     {"OBS", observacaoReceber, false},
                     {"U", rtl::Variant(usuario), false}});
            }
            rtl::Variant entrada;
            if (empenhoPagar != 0 || objetoPagar != 0) {
                if (fornecedor.IsNullOrEmpty())
                    throw oraemu::EOracleError(20001, "Fornecedor do título de frete não configurado.");
                entrada = Primeiro(Sql(engine, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
                // the sequence the module's own payable titles take
                const rtl::Variant titulo =
                    ChaveLivre(engine, "KORVA_FIN.SQ_TITULO_PAGAR", "KORVA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR");
                oraemu::Params p{{"NE", entrada, false},
                                 {"TP", titulo, false},
                                 {"E", f.Empresa, false},
                                 {"NUM", f.Numero, false},
                                 {"TIT", rtl::VarToStr(f.Numero), false},
                                 {"DT", f.Emissao, false},
                                 {"VENC", vencimentoPagar, false},
                                 {"V", f.Valor, false},
                                 {"F", fornecedor, false},
                                 {"OC", NuloSeZero(objetoPagar), false},
                                 {"EMP", NuloSeZero(empenhoPagar), false},
                                 {"OBS", observacao, false},
                                 {"U", rtl::Variant(usuario), false}};
                Sql(engine, 
                    "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE,"
                    " DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, VALOR_SERVICO, CODIGO_FORNECEDOR,"
                    " CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACOES, SEQUENCIAL_TITULO_PAGAR, SITUACAO, ORIGEM, USUARIO)"
                    " VALUES (:NE, :E, :NUM, 'CTRC', :DT, TRUNC(SYSDATE), :V, :V, :V, :F, :OC, :EMP, :OBS, :TP, 'F',"
                    " 'F', :U)",
                    p);
                // The payables browse lists a title by its local company,
                // species and currency: a new title's defaults (the company's
                // payables place, else itself; species DUP, else TIT, else
                // any; the company's currency).
                Sql(engine, 
                    "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                    " SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, NUMERO_TITULO,"
                    " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_FORNECEDOR,"
                    " SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, OBSERVACAO, ORIGEM, USUARIO_CRIACAO)"
                    " VALUES (:TP, :E,"
                    " NVL((SELECT PF.CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KORVA_FIN.PARAMETROS PF"
                    "       WHERE PF.CODIGO_EMPRESA = :E), :E),"
                    " NVL((SELECT MIN(ET.SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO ET"
                    "       WHERE UPPER(TRIM(ET.CODIGO_ESPECIE)) = 'DUP'),"
                    "     NVL((SELECT MIN(ET.SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO ET"
                    "           WHERE UPPER(TRIM(ET.CODIGO_ESPECIE)) = 'TIT'),"
                    "         (SELECT MIN(ET.SEQUENCIAL_ESPECIE_TITULO) FROM KORVA_FIN.ESPECIE_TITULO ET))),"
                    " (SELECT EM.CODIGO_INDICE FROM KORVA_FIS.EMPRESA EM WHERE EM.CODIGO_EMPRESA = :E),"
                    " :TIT, :DT, TRUNC(:VENC), TRUNC(:VENC), :V, :F, :NE, :EMP, :OC, :OBS, 'F', :U)",
                    p);
            }
            Sql(engine, 
                "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = :N, SEQUENCIAL_NOTA_ENTRADA = :NE"
                " WHERE ID_FRETE_CTRC = :ID",
                {{"N", nota, false}, {"NE", entrada, false}, {"ID", id, false}});
            return rtl::Variant();
        });

    // CANCELA_FRETE(id_frete_ctrc): the bill cancelled by the session's
    // user; its invoices cancelled with the receivable titles nothing was
    // received on, the payable titles nothing was paid on removed with what
    // hangs on them.
    oraemu::RegisterRoutine(
        "KORVA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant id = Arg(args, 0, "CANCELA_FRETE");
            const Frete f = LeFrete(engine, id);
            oraemu::Params p{{"ID", id, false},
                             {"N", f.NotaSaida, false},
                             {"NE", f.NotaEntrada, false},
                             {"U", rtl::Variant(engine.GetSession().User), false}};
            Sql(engine, 
                "UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = :U WHERE ID_FRETE_CTRC = :ID", p);
            Sql(engine, "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :N", p);
            CancelaTitulosSemRecebimento(engine, "SEQUENCIAL_NOTA_SAIDA = :N", p);
            Sql(engine, "UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :NE", p);
            ExcluiTitulosPagar(engine, p,
                               std::string(" FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NE AND ") +
                                   kNadaPago);
            return rtl::Variant();
        });

    // DESFAZER_NOTA(id_frete_ctrc): removes what GERA_NOTA made for the bill
    // (its titles with what hangs on them) and clears its links; refused,
    // before anything changes, while a title has money received or paid on
    // it.
    oraemu::RegisterRoutine(
        "KORVA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant id = Arg(args, 0, "DESFAZER_NOTA");
            const Frete f = LeFrete(engine, id);
            oraemu::Params p{{"ID", id, false}, {"N", f.NotaSaida, false}, {"NE", f.NotaEntrada, false}};
            const std::string documento = "O frete " + rtl::VarToStr(f.Numero);
            RecusaTituloRecebido(engine, p, " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N", documento);
            RecusaTituloPago(engine, p, " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NE", documento);
            ExcluiTitulosReceber(engine, p, " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N");
            Sql(engine, "DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", p);
            ExcluiTitulosPagar(engine, p, " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :NE");
            Sql(engine, "DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NE", p);
            Sql(engine, 
                "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = NULL, SEQUENCIAL_NOTA_ENTRADA = NULL"
                " WHERE ID_FRETE_CTRC = :ID",
                p);
            return rtl::Variant();
        });

    // GERAR_FRETE(sequencial_romaneio, id_entidade_remetente, id_preco_frete,
    // id_natureza_carga, quem_paga, observacao, sequencial_transportadora,
    // considerar_peso, valor_frete, peso_nota, tipo_frete): one pending bill
    // per invoice of key list 1 of KORVA.CLAUSULA_IN (cancelled and returned
    // ones left out), for the invoice's customer, carrying the invoice,
    // numbered as the freight-bill screen numbers a new bill (ProximoCtrc). It is
    // collected in the sender's city (the CEP of its customer record, else
    // its own, else the company's) and delivered in the city of the invoice's
    // customer (its CEP, else its entity's); the bills list shows only bills
    // with both, so a bill that would lack one is refused. It carries the
    // vehicle and driver of the loading list, if any, and the freight CFOP
    // of the sender's and the recipient's states, to the integer (none when
    // the pair has none registered). Without the
    // company's CALCULA_FRETE_AUTOMATICO each bill weighs its invoice's share
    // of considerar_peso by the invoices' weights, at valor_frete a tonne.
    // With it, considerar_peso and valor_frete are the totals of the
    // invoices' orders on the loading list, and each bill carries its own
    // order's gross weight and freight (ReparteFretePedidos). Refuses an
    // empty key list, an invoice already carried by a bill not cancelled, an
    // unknown price (0 is none) and an unknown cargo nature.
    oraemu::RegisterRoutine(
        "KORVA_PEC.PKG_FRETE_CTRC.GERAR_FRETE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* r = "GERAR_FRETE";
            const rtl::Variant romaneio = Nomeado(args, "sequencial_romaneio", 0, r);
            const rtl::Variant remetente = Nomeado(args, "id_entidade_remetente", 1, r);
            const double preco = Codigo(Nomeado(args, "id_preco_frete", 2, r));
            const rtl::Variant natureza = Nomeado(args, "id_natureza_carga", 3, r);
            const rtl::Variant quemPaga = Nomeado(args, "quem_paga", 4, r);
            const rtl::Variant observacao = Nomeado(args, "observacao", 5, r);
            const double transportadora = Codigo(Nomeado(args, "sequencial_transportadora", 6, r));
            const double considerar = NumOuZero(Nomeado(args, "considerar_peso", 7, r));
            const double valorFrete = NumOuZero(Nomeado(args, "valor_frete", 8, r));
            Nomeado(args, "peso_nota", 9, r);
            const rtl::Variant tipo = Nomeado(args, "tipo_frete", 10, r);

            auto notas = Sql(engine,
                "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO,"
                " N.VALOR_TOTAL, N.TOTAL_PRODUTOS, C.ID_ENTIDADE,"
                " (SELECT NVL(SUM(I.PESO), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                "   WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), N.CODIGO_CLIENTE, N.SEQUENCIAL_PEDIDO"
                " FROM KORVA.CLAUSULA_IN K, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C"
                " WHERE K.CHAVE = 1 AND N.SEQUENCIAL_NOTA_SAIDA = K.NUMERO AND N.SITUACAO NOT IN ('C', 'R')"
                "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE"
                " ORDER BY N.NOTA_SAIDA");
            if (notas.Rows.empty()) throw oraemu::EOracleError(20001, "Nenhuma nota informada para gerar o frete.");
            // A note carried by a bill not cancelled has its bill: a second
            // run on the same selection would bill its freight twice.
            auto comFrete = Sql(engine,
                "SELECT N.NOTA_SAIDA, F.NUMERO_CTRC FROM KORVA.CLAUSULA_IN K, KORVA_MAT.NOTA_SAIDA N, KORVA_PEC.FRETE_CTRC F"
                " WHERE K.CHAVE = 1 AND N.SEQUENCIAL_NOTA_SAIDA = K.NUMERO AND N.SITUACAO NOT IN ('C', 'R')"
                "   AND F.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NVL(F.SITUACAO, 'P') <> 'C'"
                " ORDER BY N.NOTA_SAIDA, F.NUMERO_CTRC");
            if (!comFrete.Rows.empty())
                throw oraemu::EOracleError(20001, "Nota fiscal " + rtl::VarToStr(comFrete.Rows[0][0]) + " já possui o CTRC " +
                                                      rtl::VarToStr(comFrete.Rows[0][1]) + ".");
            const rtl::Variant empresa = notas.Rows[0][1];
            if (preco != 0 &&
                Sql(engine, "SELECT 1 FROM KORVA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :E",
                    {{"P", rtl::Variant(preco), false}, {"E", empresa, false}})
                    .Rows.empty())
                throw oraemu::EOracleError(20001, "Preço de frete " + rtl::FloatToStr(preco) + " não cadastrado.");
            if (Sql(engine, "SELECT 1 FROM KORVA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :N",
                    {{"N", natureza, false}})
                    .Rows.empty())
                throw oraemu::EOracleError(20001, "Natureza de carga " + rtl::VarToStr(natureza) + " não cadastrada.");
            std::vector<rtl::Variant> coletas, entregas;
            for (const auto& n : notas.Rows) {
                coletas.push_back(CidadePorCep(engine, {{"KORVA_FIN.CLIENTE", "ID_ENTIDADE", remetente},
                                                        {"KORVA_VEN.ENTIDADE", "ID_ENTIDADE", remetente},
                                                        {"KORVA_FIS.EMPRESA", "CODIGO_EMPRESA", n[1]}}));
                if (coletas.back().IsNullOrEmpty())
                    throw oraemu::EOracleError(20001, "Remetente " + rtl::VarToStr(remetente) +
                                                          " sem cidade cadastrada para a coleta.");
                entregas.push_back(CidadePorCep(
                    engine, {{"KORVA_FIN.CLIENTE", "CODIGO_CLIENTE", n[9]}, {"KORVA_VEN.ENTIDADE", "ID_ENTIDADE", n[7]}}));
                if (entregas.back().IsNullOrEmpty())
                    throw oraemu::EOracleError(20001, "Nota fiscal " + rtl::VarToStr(n[2]) +
                                                          ": cliente sem cidade cadastrada para a entrega.");
            }
            const std::string usuario = engine.GetSession().User;
            const bool automatico = NumOuZero(Primeiro(Sql(engine,
                "SELECT CALCULA_FRETE_AUTOMATICO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                {{"E", empresa, false}}))) != 0;
            // Each bill's weight to charge and freight. A group of invoices
            // shares its weight and freight by the invoices' own weights
            // (evenly without weights): each weight rounded to the gram, what
            // the rounding leaves on the heavier, and the freight to the cent
            // (RateiaNoCentavo), so that the bills add up to what they split.
            std::vector<oraemu::Decimal> pesosFrete(notas.Rows.size()), partes(notas.Rows.size());
            auto reparte = [&](const std::vector<size_t>& grupo, const oraemu::Decimal& peso,
                               const oraemu::Decimal& frete) {
                double liquido = 0;
                for (size_t i : grupo) liquido += NumOuZero(notas.Rows[i][8]);
                std::vector<oraemu::Decimal> pesos;
                oraemu::Decimal soma;
                for (size_t i : grupo) {
                    pesos.push_back(oraemu::Decimal::Of(liquido > 0 ? NumOuZero(notas.Rows[i][8]) : 1.0));
                    soma = soma + pesos.back();
                }
                std::vector<oraemu::Decimal> pesosGrupo;
                for (const oraemu::Decimal& p : pesos)
                    pesosGrupo.push_back(oraemu::Decimal::Divide(peso * p, soma).Round(3));
                SobraNoMaior(pesosGrupo, pesos, peso);
                const std::vector<oraemu::Decimal> fretes = RateiaNoCentavo(frete, pesos);
                for (size_t k = 0; k < grupo.size(); ++k) {
                    pesosFrete[grupo[k]] = pesosGrupo[k];
                    partes[grupo[k]] = fretes[k];
                }
            };
            const oraemu::Decimal pesoFrete = oraemu::Decimal::Of(considerar).Round(3);
            if (automatico)
                ReparteFretePedidos(engine, notas, romaneio, pesoFrete, oraemu::Decimal::Of(Centavos(valorFrete)),
                                    reparte);
            else {
                // valor_frete is a price per tonne of the weight to charge;
                // peso_nota is what the screen showed.
                std::vector<size_t> todas(notas.Rows.size());
                for (size_t i = 0; i < todas.size(); ++i) todas[i] = i;
                reparte(todas, pesoFrete,
                        oraemu::Decimal::Of(Centavos(oraemu::Decimal::Divide(
                            pesoFrete * oraemu::Decimal::Of(valorFrete), oraemu::Decimal::Of(int64_t(1000))))));
            }
            // The loading list's vehicle and driver travel on its bills (the
            // manifest prints the plate); the brand to the bill's 15
            // characters, as the bill's vehicle gives it. Without a list, none.
            const auto veiculo = Sql(engine,
                "SELECT PLACA_VEICULO, UF_PLACA, SUBSTR(MARCA_VEICULO, 1, 15), PLACA_CARRETA, CODIGO_VEICULO,"
                " CODIGO_MOTORISTA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROM",
                {{"ROM", romaneio, false}});
            auto doVeiculo = [&](size_t c) { return veiculo.Rows.empty() ? rtl::Variant() : veiculo.Rows[0][c]; };
            // The first CFOP registered for the two states, as the bill's
            // screen takes it.
            auto cfop = [&](const rtl::Variant& destinatario) {
                return Primeiro(Sql(engine,
                    "SELECT N.CODIGO_NATUREZA_OPERACAO FROM KORVA_VEN.NATUREZA_OPERACAO_FRETE N, KORVA_MAT.ESTADO ER,"
                    " KORVA_MAT.ESTADO ED, KORVA_VEN.ENTIDADE R, KORVA_VEN.ENTIDADE D"
                    " WHERE R.ID_ENTIDADE = :REM AND D.ID_ENTIDADE = :DEST"
                    "   AND N.UF_REMETENTE = TRIM(R.UF) AND N.UF_DESTINATARIO = TRIM(D.UF)"
                    "   AND ER.UF = N.UF_REMETENTE AND ED.UF = N.UF_DESTINATARIO"
                    " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE",
                    {{"REM", remetente, false}, {"DEST", destinatario, false}}));
            };
            for (size_t i = 0; i < notas.Rows.size(); ++i) {
                const auto& n = notas.Rows[i];
                const double pesoNota = NumOuZero(n[8]);
                const rtl::Variant id = Primeiro(Sql(engine, "SELECT KORVA_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL"));
                const NumeroCtrc numero = ProximoCtrc(engine, n[1]);
                oraemu::Params p{{"ID", id, false},
                                 {"E", n[1], false},
                                 {"NUM", numero.Numero, false},
                                 {"SERIE", numero.Serie, false},
                                 {"ROM", romaneio, false},
                                 {"NS", n[0], false},
                                 {"REM", remetente, false},
                                 {"DEST", n[7], false},
                                 {"PRECO", NuloSeZero(preco), false},
                                 {"NAT", natureza, false},
                                 {"QP", quemPaga, false},
                                 {"OBS", observacao, false},
                                 {"TR", NuloSeZero(transportadora), false},
                                 {"PESO", rtl::Variant(pesosFrete[i].ToDouble()), false},
                                 {"VALOR", rtl::Variant(partes[i].ToDouble()), false},
                                 {"TIPO", tipo, false},
                                 {"NF", n[2], false},
                                 {"SER", n[3], false},
                                 {"DT", n[4], false},
                                 {"TOT", n[5], false},
                                 {"PROD", n[6], false},
                                 {"PN", rtl::Variant(pesoNota), false},
                                 {"COLETA", coletas[i], false},
                                 {"ENTREGA", entregas[i], false},
                                 {"PLACA", doVeiculo(0), false},
                                 {"UFP", doVeiculo(1), false},
                                 {"MARCA", doVeiculo(2), false},
                                 {"CARRETA", doVeiculo(3), false},
                                 {"VEICULO", doVeiculo(4), false},
                                 {"MOTORISTA", doVeiculo(5), false},
                                 {"CFOP", cfop(n[7]), false},
                                 {"U", rtl::Variant(usuario), false}};
                Sql(engine,
                    "INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE,"
                    " SITUACAO, SITUACAO_CTE, DATA_EMISSAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA,"
                    " ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO,"
                    " ID_PRECO_FRETE, ID_NATUREZA_CARGA, QUEMPAGA, OBSERVACAO, TRANSPORTADORA, TIPO_PRECO, PESO_FRETE,"
                    " VALOR_SUBTOTAL, VALOR_TOTAL, PESO_FATURA, TOTAL_FATURA, NOTA_SAIDA_TRANSPORTADA,"
                    " SERIE_NF_TRANSPORTADA, EMISSAO_NF_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA,"
                    " NOTAS_MANIFESTO, LIBERADO, ALTERADO, USUARIO_INCLUSAO, DATA_INCLUSAO, ID_CIDADE_COLETA,"
                    " ID_CIDADE_ENTREGA, PLACA, UF_PLACA, MARCA_VEICULO, PLACA_CARRETA, CODIGO_VEICULO,"
                    " CODIGO_MOTORISTA, CODIGO_NATUREZA_OPERACAO)"
                    " SELECT :ID, :E, :NUM, :SERIE, 'P', 'D', TRUNC(SYSDATE), :ROM, :NS, :REM, :DEST,"
                    " (SELECT ENDERECO || ' ' || NUMERO FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :DEST),"
                    " (SELECT CIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :DEST),"
                    " (SELECT UF FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :DEST),"
                    " :PRECO, :NAT, :QP, :OBS, :TR, :TIPO, :PESO, :VALOR, :VALOR,"
                    " :PN, :TOT, :NF, :SER, :DT, :TOT, '55', TO_CHAR(:NF), 0, 0, :U,"
                    " SYSDATE, :COLETA, :ENTREGA, :PLACA, :UFP, :MARCA, :CARRETA, :VEICULO, :MOTORISTA, TRUNC(:CFOP)"
                    " FROM DUAL",
                    p);
                Sql(engine,
                    "INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF,"
                    " NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_PRODUTOS,"
                    " VALOR_TOTAL_NF) VALUES (KORVA_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :ID, '55', 1, :NS, :NF, :SER, :DT,"
                    " :PROD, :TOT)",
                    p);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
