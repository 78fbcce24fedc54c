// KORVA_FIN.PKG_SERASA_PEFIN_ITEM: debts sent to SERASA PEFIN.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_SERASA_PEFIN_ITEM) {
    // gera_boleto_pefin(item): a temporary receivable title to print the
    // item's collection slip from: the item's company, collection kind,
    // value, due date and numbers; the customer, classification, bank and
    // account of the item's first title (the kind's own bank and its default
    // account when the kind names another bank). Its key
    // goes to the item's SEQUENCIAL_TITULO_GERADO and is returned.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& item = Arg(args, 0, "GERA_BOLETO_PEFIN");
            oraemu::Params pi{{"ITEM", item, false}};
            auto i = engine.Execute(
                "SELECT MIN(D.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.SERASA_PEFIN_ITEM I"
                "  JOIN KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM"
                " WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM",
                pi);
            if (i.Rows.empty() || i.Rows[0][0].IsNull())
                throw oraemu::EOracleError(20001, "Item SERASA PEFIN sem títulos.");
            const rtl::Variant titulo = engine.Execute("SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").Rows[0][0];
            oraemu::Params p{{"NOVO", titulo, false},
                             {"ITEM", item, false},
                             {"ORIGEM", i.Rows[0][0], false},
                             {"USUARIO", rtl::Variant(engine.GetSession().User), false}};
            engine.Execute(
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
                " CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, CODIGO_INDICE,"
                " ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO,"
                " NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MANUAL,"
                " USUARIO_CRIACAO, DATA_CRIACAO)"
                " SELECT :NOVO, I.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE, T.SEQUENCIAL_ESPECIE_TITULO,"
                "        T.CODIGO_EMPENHO, T.CODIGO_INDICE, I.ID_ESPECIE_COBRANCA,"
                "        NVL(EC.CODIGO_BANCO, T.CODIGO_BANCO),"
                "        CASE WHEN EC.CODIGO_BANCO IS NULL OR EC.CODIGO_BANCO = T.CODIGO_BANCO"
                "             THEN T.SEQUENCIAL_CONTA_CORRENTE ELSE B.SEQUENCIAL_CONTA_CORRENTE END,"
                "        I.NUMERO_TITULO, I.NUMERO_TITULO_BANCO,"
                "        NVL(I.DATA_EMISSAO, TRUNC(SYSDATE)), I.DATA_VENCIMENTO, I.DATA_VENCIMENTO, I.VALOR_BOLETO, 1,"
                "        :USUARIO, SYSDATE"
                "   FROM KORVA_FIN.SERASA_PEFIN_ITEM I"
                "   JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM"
                "   LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = I.ID_ESPECIE_COBRANCA"
                "   LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = EC.CODIGO_BANCO"
                "  WHERE I.ID_SERASA_PEFIN_ITEM = :ITEM",
                p);
            engine.Execute("UPDATE KORVA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :NOVO"
                           " WHERE ID_SERASA_PEFIN_ITEM = :ITEM",
                           p);
            return titulo;
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
