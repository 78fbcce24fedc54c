// KORVA_VEN.PKG_PEDIDO, the card-paid order: the amount its payment link
// pre-authorises, the refresh of that amount's basis before a link is
// created, and the notice that tells the customer where to pay.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace pkg_pedido_cartao {

// The amount of the order's items (cancelled ones aside), each to the cent
// as the payment link's description shows it and the note bills it.
constexpr const char* kValorItens =
    "SELECT SUM(ROUND(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN"
    "         CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'"
    "              THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO))"
    "              WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)"
    "              ELSE NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE) END"
    "       ELSE"
    "         CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'"
    "              THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO)"
    "              ELSE I.QUANTIDADE END"
    "       END * NVL(I.VALOR_UNITARIO, 0), 2)) VALOR,"
    "       COUNT(*) ITENS"
    "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P"
    " WHERE I.SEQUENCIAL_PEDIDO = :P"
    "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND NVL(I.CANCELADO, 0) = 0";

}  // namespace pkg_pedido_cartao

ERPDB_ROUTINES(KORVA_VEN, PKG_PEDIDO_CARTAO) {
    using namespace pkg_pedido_cartao;
    // BUSCA_VALOR_PRE_AUTORIZACAO(pedido): the sum of the amounts of the
    // order's items, each rounded to the cent; null for an unknown order, 0
    // without items.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"P", Arg(args, 0, "BUSCA_VALOR_PRE_AUTORIZACAO"), false}};
            if (engine.Execute("SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", p).Rows.empty())
                return rtl::Variant();
            auto r = engine.Execute(std::string("SELECT NVL(VALOR, 0) FROM (") + kValorItens + ")", p);
            return r.Rows[0][0];
        },
        oraemu::RoutineType::Number);

    // ATUALIZA_PERC_PRE_AUTORIZACAO(pedido): the production routine brings
    // the order's pre-authorisation surcharge up to its charge species'
    // setting. The stand-in holds no surcharge (the amount above is the
    // items' own), so it changes nothing; an unknown order is left to the
    // caller's own lookup.
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                Arg(args, 0, "ATUALIZA_PERC_PRE_AUTORIZACAO");
                                return rtl::Variant();
                            });

    // INSERIR_NOTIFICACAO_LINK_PGTO(pedido): one e-mail notice to the
    // customer from the charge species' text, the link's address after the
    // text; nothing when the order has no link, the species no text or the
    // customer no address.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"P", Arg(args, 0, "INSERIR_NOTIFICACAO_LINK_PGTO"), false}};
            engine.Execute(
                "INSERT INTO KORVA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
                "       TIPO, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
                " SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL, T.ID_PROCESSO_NOTIFICACAO, SYSDATE, USER, 'E', C.E_MAIL,"
                "        T.ASSUNTO, T.MENSAGEM || CHR(10) || PE.URL_LINK, 0, 'PEDIDO', TO_CHAR(PE.SEQUENCIAL_PEDIDO),"
                "        PE.CODIGO_EMPRESA"
                "   FROM KORVA_VEN.PEDIDO PE, KORVA_FIN.ESPECIE_COBRANCA E, KORVA.AUTO_TEXTO T, KORVA_FIN.CLIENTE C"
                "  WHERE PE.SEQUENCIAL_PEDIDO = :P"
                "    AND E.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA"
                "    AND T.ID_AUTO_TEXTO = E.ID_AUTO_TEXTO_INTEGRACAO"
                "    AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE"
                "    AND C.E_MAIL IS NOT NULL"
                "    AND PE.URL_LINK IS NOT NULL",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
