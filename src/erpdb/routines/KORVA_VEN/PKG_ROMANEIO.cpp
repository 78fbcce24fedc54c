// KORVA_VEN.PKG_ROMANEIO: loading lists as the freight closing sees them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "erpdb/routines/Routines.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

void RegistraFreteRomaneio();
void RegistraRemessaArmazem();

ERPDB_ROUTINES(KORVA_VEN, PKG_ROMANEIO) {
    // ROMANEIO_FRETE(romaneio): 1 when this database holds the loading list
    // with its freight closed, else 0. Called through the link to the master
    // database, it tells whether the head office keeps the closed freight.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.ROMANEIO_FRETE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, "ROMANEIO_FRETE"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R "
                " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND R.DATA_FECHAMENTO_FRETE IS NOT NULL",
                p);
            const bool fechado = !r.Rows.empty() && r.Rows[0][0].AsFloat() > 0;
            return rtl::Variant(static_cast<long long>(fechado ? 1 : 0));
        },
        oraemu::RoutineType::Number);
    RegistraFreteRomaneio();
    RegistraRemessaArmazem();
}

}  // namespace erpdb::routines

// ---- the freight of a load ----------------------------------------------------------------
namespace erpdb::routines {

namespace {

// The gross weight of each order of a load: the items' gross weight, else
// the quantity to invoice with its packaging.
constexpr const char* kPesoBrutoPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.RATEIO_FRETE, 1), NVL(P.COBRAR_FRETE_VENDA, 0), "
    "       NVL(SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, KORVA_VEN.PESO_BRUTO_PRODUTO(IP.SEQUENCIAL_PRODUTO, "
    "           NVL(IP.QUANTIDADE_FATURAR, 0), 0, NVL(IP.QUANTIDADE_FATURAR, 0)))), 0) "
    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP "
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO NOT IN ('C', 'R') "
    "   AND IP.SEQUENCIAL_PEDIDO (+) = P.SEQUENCIAL_PEDIDO "
    " GROUP BY P.SEQUENCIAL_PEDIDO, P.RATEIO_FRETE, P.COBRAR_FRETE_VENDA ORDER BY P.SEQUENCIAL_PEDIDO";

double NumeroFrete(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

// Spreads `total` over the orders that take part (RATEIO_FRETE), by gross
// weight, into VALOR_FRETE_PAGAR (the others get 0; the last share takes the
// rounding rest), sets the customers' freight where they pay it when
// `cliente`, and keeps the sum as the load's freight. Orders not weighed yet
// share it evenly; with no order taking part the load keeps `total`.
void RateiaFrete(oraemu::Engine& engine, const rtl::Variant& romaneio, double total, bool cliente) {
    oraemu::Params p{{"ROMANEIO", romaneio, false}};
    auto pedidos = engine.Execute(kPesoBrutoPedidos, p);
    std::vector<double> pesos;
    oraemu::Decimal peso;
    for (const auto& r : pedidos.Rows) {
        pesos.push_back(NumeroFrete(r[1]) == 1 ? std::max(NumeroFrete(r[3]), 0.0) : 0.0);
        peso = peso + oraemu::Decimal::Of(pesos.back());
    }
    if (peso.IsZero())
        for (size_t i = 0; i < pedidos.Rows.size(); ++i)
            if (NumeroFrete(pedidos.Rows[i][1]) == 1) {
                pesos[i] = 1;
                peso = peso + oraemu::Decimal::Of(int64_t(1));
            }
    size_t ultimo = pesos.size();
    for (size_t i = 0; i < pesos.size(); ++i)
        if (pesos[i] > 0) ultimo = i;
    // The shares are worked on the decimal values and rounded as ROUND does
    // (halves away from zero), so that they add up to the total exactly.
    const oraemu::Decimal totalDecimal = oraemu::Decimal::Of(total);
    oraemu::Decimal distribuido;
    std::vector<oraemu::Decimal> partes;
    for (size_t i = 0; i < pedidos.Rows.size(); ++i) {
        oraemu::Decimal parte;
        if (pesos[i] > 0)
            parte = (i == ultimo ? totalDecimal - distribuido
                                 : oraemu::Decimal::Divide(totalDecimal * oraemu::Decimal::Of(pesos[i]), peso))
                        .Round(4);
        distribuido = distribuido + parte;
        partes.push_back(parte);
    }
    // The paying customers are charged their shares to the cent
    // (RateiaNoCentavo), so that the notes' freight adds up to
    // what these orders pay the carrier (rounded each on its own, 100,01
    // over two equal orders would be charged 100,02).
    std::vector<oraemu::Decimal> cobrado(partes.size());
    if (cliente) {
        std::vector<oraemu::Decimal> pagantes;
        oraemu::Decimal pago;
        for (size_t i = 0; i < partes.size(); ++i) {
            pagantes.push_back(NumeroFrete(pedidos.Rows[i][2]) > 0 ? partes[i] : oraemu::Decimal());
            pago = pago + pagantes.back();
        }
        cobrado = RateiaNoCentavo(oraemu::Decimal::Of(Centavos(pago)), pagantes);
    }
    for (size_t i = 0; i < pedidos.Rows.size(); ++i) {
        const auto& r = pedidos.Rows[i];
        oraemu::Params u{{"PEDIDO", r[0], false}, {"PARTE", rtl::Variant(partes[i].ToDouble()), false}};
        engine.Execute("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :PARTE WHERE SEQUENCIAL_PEDIDO = :PEDIDO", u);
        if (cliente) {
            oraemu::Params c{{"PEDIDO", r[0], false}, {"VALOR", rtl::Variant(cobrado[i].ToDouble()), false}};
            engine.Execute("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = :VALOR WHERE SEQUENCIAL_PEDIDO = :PEDIDO", c);
        }
    }
    const oraemu::Decimal frete = ultimo < pesos.size() ? distribuido : totalDecimal;
    oraemu::Params t{{"ROMANEIO", romaneio, false}, {"TOTAL", rtl::Variant(Arredonda(frete, 4)), false}};
    engine.Execute("UPDATE KORVA_VEN.ROMANEIO SET VALOR_FRETE = :TOTAL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", t);
}

// The price-table destination of the load's carrier for its sector (a
// destination without sector serves any) and the fleet type of its
// vehicle: TIPO_VALOR, the fleet value and the trip's kilometres.
struct DestinoFrete {
    bool Existe = false;
    std::string TipoValor = "P";
    double Valor = 0;
    double Km = 0;
    double Tabela = 0;  // the load's VALOR_FRETE_TABELA
    double Despesas = 0;
};

DestinoFrete LeDestino(oraemu::Engine& engine, const rtl::Variant& romaneio) {
    oraemu::Params p{{"ROMANEIO", romaneio, false}};
    auto r = engine.Execute(
        "SELECT NVL(I.TIPO_VALOR, 'P'), NVL((SELECT MAX(F.VALOR) FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F, "
        "                                     KORVA_FRO.EQUIPAMENTO EQ "
        "                                    WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM "
        "                                      AND EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "                                      AND F.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO), 0), "
        "       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO), "
        "       NVL(R.VALOR_FRETE_TABELA, 0), "
        "       NVL(R.VALOR_PEDAGIO, 0) + NVL(R.VALOR_SEGURO, 0) + NVL(R.VALOR_DESCARGA, 0) + NVL(R.DESPESA_ADICIONAL_FRETE, 0) "
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.SETOR_ENTREGA S, KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T, "
        "       KORVA_VEN.CALCULO_FRETE C, KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I "
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO "
        "   AND S.CODIGO_SETOR_ENTREGA (+) = R.CODIGO_SETOR_ENTREGA "
        "   AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "   AND C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE "
        "   AND I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO "
        "   AND (I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL) "
        " ORDER BY DECODE(I.ID_SETOR_ENTREGA, NULL, 1, 0)",
        p);
    DestinoFrete d;
    if (r.Rows.empty()) return d;
    d.Existe = true;
    d.TipoValor = r.Rows[0][0].AsString();
    d.Valor = NumeroFrete(r.Rows[0][1]);
    d.Km = NumeroFrete(r.Rows[0][2]);
    d.Tabela = NumeroFrete(r.Rows[0][3]);
    d.Despesas = NumeroFrete(r.Rows[0][4]);
    return d;
}

}  // namespace

void RegistraFreteRomaneio() {
    using oraemu::RegisterRoutine;
    using oraemu::RoutineKind;
    // CALCULAR_FRETE_MANUAL(romaneio): the table freight typed on the load,
    // spread over its orders by gross weight.
    RegisterRoutine("KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", RoutineKind::Procedure,
                    [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                        const rtl::Variant& romaneio = Arg(args, 0, "CALCULAR_FRETE_MANUAL");
                        oraemu::Params p{{"ROMANEIO", romaneio, false}};
                        auto r = engine.Execute("SELECT NVL(VALOR_FRETE_TABELA, 0) FROM KORVA_VEN.ROMANEIO "
                                                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", p);
                        if (r.Rows.empty()) throw oraemu::EOracleError(20001, "Romaneio não encontrado");
                        RateiaFrete(engine, romaneio, NumeroFrete(r.Rows[0][0]), false);
                        return rtl::Variant();
                    });
    // CALCULAR_FRETE_AUTOMATICO(romaneio): the freight of the carrier's table
    // for the load's sector and fleet type: per kilogram (P), per kilometre
    // (M) or the closed or combined value (F, C) of the load's table value,
    // plus the load's expenses, spread over the orders; the customers who pay
    // the freight are charged their share.
    RegisterRoutine("KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO", RoutineKind::Procedure,
                    [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                        const rtl::Variant& romaneio = Arg(args, 0, "CALCULAR_FRETE_AUTOMATICO");
                        const DestinoFrete d = LeDestino(engine, romaneio);
                        if (!d.Existe)
                            throw oraemu::EOracleError(20001, "Tabela de frete da transportadora não encontrada para o romaneio");
                        const oraemu::Decimal valor = oraemu::Decimal::Of(d.Tabela > 0 ? d.Tabela : d.Valor);
                        oraemu::Decimal total = valor;
                        if (d.TipoValor == "P") {
                            oraemu::Params p{{"ROMANEIO", romaneio, false}};
                            auto pedidos = engine.Execute(kPesoBrutoPedidos, p);
                            oraemu::Decimal peso;
                            for (const auto& r : pedidos.Rows) peso = peso + oraemu::Decimal::Of(NumeroFrete(r[3]));
                            total = valor * peso;
                        } else if (d.TipoValor == "M") {
                            total = valor * oraemu::Decimal::Of(d.Km);
                        }
                        RateiaFrete(engine, romaneio, Centavos(total + oraemu::Decimal::Of(d.Despesas)), true);
                        return rtl::Variant();
                    });
    // VALOR_FRETE_FECHADO(romaneio, transportadora, setor, tipo_frota[, calculo]):
    // on the head office's database, the closed freight of its table for
    // the carrier, sector and fleet type; 0 when it has none.
    RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.VALOR_FRETE_FECHADO", RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "VALOR_FRETE_FECHADO";
            oraemu::Params p{{"TRANSPORTADORA", Arg(args, 1, nome), false},
                             {"SETOR", Arg(args, 2, nome), false},
                             {"FROTA", Arg(args, 3, nome), false}};
            auto r = engine.Execute(
                "SELECT MAX(F.VALOR) FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T, KORVA_VEN.CALCULO_FRETE C, "
                "       KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I, KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F "
                " WHERE T.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA AND C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE "
                "   AND I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO "
                "   AND (I.ID_SETOR_ENTREGA = :SETOR OR I.ID_SETOR_ENTREGA IS NULL) "
                "   AND F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.CODIGO_TIPO_FROTA = :FROTA",
                p);
            return rtl::Variant(r.Rows.empty() ? 0.0 : NumeroFrete(r.Rows[0][0]));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines


// ---- the warehouse's reception file -------------------------------------------------------------
namespace erpdb::routines {

namespace {

double NumArmazem(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

std::string TextoArmazem(const rtl::Variant& v) { return v.IsNullOrEmpty() ? std::string() : v.AsString(); }

std::string NumeroTexto(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return rtl::FloatToStr(v);
}

void Divergencia(oraemu::Engine& engine, const rtl::Variant& romaneio, const char* tipo, const std::string& texto) {
    oraemu::Params p{{"ROMANEIO", romaneio, false}, {"TIPO", rtl::Variant(tipo), false},
                     {"DESCRICAO", rtl::Variant(texto), false}};
    engine.Execute(
        "INSERT INTO KORVA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO)"
        " VALUES (KORVA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :ROMANEIO, :TIPO, :DESCRICAO)",
        p);
}

// The items a load's reception file touched: refreshed from their boxes, or
// emptied when none is left.
void AtualizaItensArmazem(oraemu::Engine& engine, const std::vector<rtl::Variant>& itens) {
    for (const rtl::Variant& item : itens) {
        oraemu::Params p{{"ITEM", item, false}};
        auto n = engine.Execute("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM", p);
        if (NumArmazem(n.Rows[0][0]) > 0) {
            engine.Execute("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM", p);
            engine.Execute("BEGIN KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM); END;", p);
        } else {
            engine.Execute(
                "UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0,"
                "       QUANTIDADE_PESO_BRUTO = 0, QUANTIDADE_FATURAR = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                p);
        }
    }
}

}  // namespace

void RegistraRemessaArmazem() {
    using oraemu::RegisterRoutine;
    using oraemu::RoutineKind;

    // VALIDA_ARQUIVO_REMESSA(romaneio, pedido, caracteres, produto, quantidade,
    // peso, codigo_barras, linha, quantidade_expedido, quantidade_peso,
    // quantidade_nota, peso_nota, valida_totais, valida_total_geral): records
    // the findings of one line of the file (valida_totais 0) or of one order
    // and product's totals (1) in ROMANEIO_DIVERGENCIA; TIPO 'O' blocks the
    // import, 'A' only warns. The last totals row (valida_total_geral 1) also
    // names the load's orders the file does not carry.
    RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA", RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "VALIDA_ARQUIVO_REMESSA";
            const rtl::Variant& romaneio = Arg(args, 0, nome);
            const double pedido = NumArmazem(Arg(args, 1, nome));
            const std::string produto = TextoArmazem(Arg(args, 3, nome));
            const bool totais = NumArmazem(Arg(args, 12, nome)) == 1;
            oraemu::Params p{{"ROMANEIO", romaneio, false},
                             {"PEDIDO", rtl::Variant(pedido), false},
                             {"PRODUTO", rtl::Variant(produto), false}};
            auto itens = engine.Execute(
                "SELECT COUNT(*), SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(IP.QUANTIDADE, 0) END),"
                "       SUM(CASE WHEN NVL(IP.TIPO_UNIDADE_MEDIDA, 'P') <> 'U' THEN NVL(IP.QUANTIDADE, 0) END)"
                "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR"
                " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
                "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                "   AND TO_CHAR(PR.CODIGO_PRODUTO) = :PRODUTO",
                p);
            const bool temItem = NumArmazem(itens.Rows[0][0]) > 0;
            if (!totais) {
                const std::string linha = "Linha " + TextoArmazem(Arg(args, 7, nome)) + ": ";
                auto layout = engine.Execute(
                    "SELECT SUM(C.TAMANHO) FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.ARMAZEM_EXPORTACAO A,"
                    "       KORVA_VEN.LAYOUT_IMP_REGISTRO G, KORVA_VEN.LAYOUT_IMP_CAMPO C"
                    " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO"
                    "   AND G.ID_LAYOUT_IMP = A.ID_LAYOUT_INTEGRACAO_RET_FAT"
                    "   AND C.ID_LAYOUT_IMP_REGISTRO = G.ID_LAYOUT_IMP_REGISTRO",
                    p);
                const double tamanho = NumArmazem(layout.Rows[0][0]);
                const double caracteres = NumArmazem(Arg(args, 2, nome));
                if (tamanho > 0 && caracteres != tamanho)
                    Divergencia(engine, romaneio, "A",
                                linha + "tamanho da linha (" + NumeroTexto(caracteres) + ") diferente do layout (" +
                                    NumeroTexto(tamanho) + ").");
                auto doRomaneio = engine.Execute(
                    "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND SEQUENCIAL_ROMANEIO = :ROMANEIO",
                    p);
                if (NumArmazem(doRomaneio.Rows[0][0]) == 0)
                    Divergencia(engine, romaneio, "O",
                                linha + "Pedido " + NumeroTexto(pedido) + " não pertence ao romaneio " +
                                    NumeroTexto(NumArmazem(romaneio)) + ".");
                else if (!temItem)
                    Divergencia(engine, romaneio, "O",
                                linha + "Produto " + produto + " não consta no pedido " + NumeroTexto(pedido) + ".");
                const std::string barras = rtl::Trim(TextoArmazem(Arg(args, 6, nome)));
                if (barras.empty()) {
                    Divergencia(engine, romaneio, "A", linha + "Código de barras não informado.");
                } else {
                    oraemu::Params b{{"BARRAS", rtl::Variant(barras), false}};
                    auto repetido = engine.Execute(
                        "SELECT COUNT(*) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM WHERE TRIM(CODIGO_BARRAS) = :BARRAS",
                        b);
                    if (NumArmazem(repetido.Rows[0][0]) > 0)
                        Divergencia(engine, romaneio, "O", linha + "Código de barras " + barras + " repetido no arquivo.");
                    // A box already on a live order of another load: importing it
                    // would ship and invoice it twice. This load's own boxes go
                    // with the undo before a file is imported again.
                    b.push_back({"ROMANEIO", romaneio, false});
                    auto expedida = engine.Execute(
                        "SELECT P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO"
                        "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P"
                        " WHERE L.NUMERO_CAIXA = :BARRAS AND IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                        "   AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'R')"
                        "   AND NVL(P.SEQUENCIAL_ROMANEIO, 0) <> :ROMANEIO"
                        " ORDER BY P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO",
                        b);
                    if (!expedida.Rows.empty()) {
                        const auto& e = expedida.Rows[0];
                        Divergencia(engine, romaneio, "O",
                                    linha + "Código de barras " + barras + " já expedido no " +
                                        (e[0].IsNullOrEmpty() ? "pedido " + NumeroTexto(NumArmazem(e[1]))
                                                              : "romaneio " + NumeroTexto(NumArmazem(e[0]))) +
                                        ".");
                    }
                }
                return rtl::Variant();
            }
            // The order and product's totals against what was ordered: an item
            // sold by weight ordered kilograms, so the file's weight answers it;
            // a unit item ordered units.
            if (temItem) {
                const bool porPeso = !itens.Rows[0][2].IsNullOrEmpty();
                const double arquivo = rtl::RoundTo(NumArmazem(Arg(args, porPeso ? 9 : 8, nome)), -3);
                const double pedida = rtl::RoundTo(NumArmazem(itens.Rows[0][porPeso ? 2 : 1]), -3);
                const std::string chave = "Pedido " + NumeroTexto(pedido) + " Produto " + produto +
                                          (porPeso ? ": peso do arquivo (" : ": quantidade do arquivo (") +
                                          NumeroTexto(arquivo) + ") ";
                const std::string doPedido = std::string(porPeso ? " que o do pedido (" : " que a do pedido (") +
                                             NumeroTexto(pedida) + ").";
                if (arquivo > pedida)
                    Divergencia(engine, romaneio, "O", chave + "maior" + doPedido);
                else if (arquivo < pedida)
                    Divergencia(engine, romaneio, "A", chave + "menor" + doPedido);
            }
            // The file's order is text as cut (leading zeros kept): read as a
            // number, as the import reads it.
            if (NumArmazem(Arg(args, 13, nome)) == 1) {
                auto faltam = engine.Execute(
                    "SELECT P.SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO P"
                    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(P.SITUACAO, 'A') NOT IN ('C', 'R')"
                    "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T"
                    "                    WHERE TO_NUMBER(T.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO)"
                    " ORDER BY P.SEQUENCIAL_PEDIDO",
                    p);
                for (const auto& r : faltam.Rows)
                    Divergencia(engine, romaneio, "A",
                                "Pedido " + NumeroTexto(NumArmazem(r[0])) + " do romaneio não consta no arquivo.");
            }
            return rtl::Variant();
        });

    // IMPORTACAO_REMESSA(romaneio): every line of the work table (the file this
    // session is importing) becomes a box of its order's item of that product (the bar code as box
    // and lot), and the items take their shipped quantities from the boxes.
    RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, "IMPORTACAO_REMESSA"), false}};
            auto linhas = engine.Execute(
                "SELECT (SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR"
                "         WHERE IP.SEQUENCIAL_PEDIDO = TO_NUMBER(T.SEQUENCIAL_PEDIDO)"
                "           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                "           AND TO_CHAR(PR.CODIGO_PRODUTO) = T.CODIGO_PRODUTO) ITEM,"
                "       T.QUANTIDADE, T.PESO, TRIM(T.CODIGO_BARRAS)"
                "  FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM T");
            std::vector<rtl::Variant> itens;
            for (const auto& l : linhas.Rows) {
                if (l[0].IsNullOrEmpty()) continue;
                oraemu::Params c{{"ROMANEIO", p[0].Value, false}, {"ITEM", l[0], false}, {"QUANTIDADE", l[1], false},
                                 {"PESO", l[2], false}, {"BARRAS", l[3], false}};
                engine.Execute(
                    "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,"
                    "       QUANTIDADE, PESO, NUMERO_CAIXA, ID_LOTE, DATA_MOVIMENTACAO, LIBERADO, USUARIO_CRIACAO,"
                    "       SEQUENCIAL_ROMANEIO_ARMAZEM)"
                    " SELECT KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO,"
                    "        :QUANTIDADE, :PESO, :BARRAS, :BARRAS, SYSDATE, 1, USER, :ROMANEIO"
                    "   FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                    c);
                bool novo = true;
                for (const auto& i : itens) novo = novo && NumArmazem(i) != NumArmazem(l[0]);
                if (novo) itens.push_back(l[0]);
            }
            AtualizaItensArmazem(engine, itens);
            return rtl::Variant();
        });

    // DESFAZER_IMPORTACAO_REMESSA(romaneio): the boxes the load's file made go,
    // their items are refreshed, and the stored file and the findings are
    // cleared.
    RegisterRoutine(
        "KORVA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA", RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, "DESFAZER_IMPORTACAO_REMESSA"), false}};
            auto itens = engine.Execute(
                "SELECT DISTINCT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE"
                " WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = :ROMANEIO",
                p);
            engine.Execute("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = :ROMANEIO", p);
            std::vector<rtl::Variant> lista;
            for (const auto& r : itens.Rows) lista.push_back(r[0]);
            AtualizaItensArmazem(engine, lista);
            engine.Execute("DELETE FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", p);
            engine.Execute("UPDATE KORVA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO", p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
