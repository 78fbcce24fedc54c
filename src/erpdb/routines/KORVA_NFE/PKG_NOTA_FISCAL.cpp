// KORVA_NFE.PKG_NOTA_FISCAL: the fiscal document's bank-slip line, the
// rebuild of an invoice's NF-e record, its emission form and its cancellation.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_NFE, PKG_NOTA_FISCAL) {
    // LINHA_DIGITAVEL_NOTA(id_nota_fiscal): the digitable line of the newest
    // slip of the note's first title (lowest instalment); null without one.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "LINHA_DIGITAVEL_NOTA"), false}};
            auto r = engine.Execute(
                "SELECT B.LINHA_DIGITAVEL FROM KORVA_MAT.NOTA_SAIDA S, KORVA_FIN.TITULO_RECEBER T, "
                "KORVA_FIN.TITULO_RECEBER_BOLETO B "
                "WHERE S.ID_NOTA_FISCAL = :NOTA AND T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA "
                "AND B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND B.LINHA_DIGITAVEL IS NOT NULL "
                "ORDER BY T.PARCELA, T.SEQUENCIAL_TITULO_RECEBER, B.DATA_GERACAO DESC",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
    // GERAR_NFE(sequencial_nota_saida, tipo, emitir): (re)builds the NF-e
    // record of an outbound invoice: the record is created and linked when
    // the invoice has none, and its referenced documents become the keys of
    // KORVA_MAT.NOTA_SAIDA_DOCUMENTOS of the invoice.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "GERAR_NFE"), false}};
            auto r = engine.Execute(
                "SELECT S.ID_NOTA_FISCAL, S.NOTA_SAIDA, S.CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA S "
                " WHERE S.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                p);
            if (r.Rows.empty()) throw oraemu::EOracleError(20001, "Nota fiscal de saída não encontrada.");
            rtl::Variant id = r.Rows[0][0];
            if (id.IsNullOrEmpty()) {
                id = engine.Execute("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM KORVA_NFE.NOTA_FISCAL").Rows[0][0];
                oraemu::Params n{{"ID", id, false}, {"NUMERO", r.Rows[0][1], false}, {"EMPRESA", r.Rows[0][2], false}};
                engine.Execute("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, "
                               "SITUACAO) VALUES (:ID, :NUMERO, :EMPRESA, 'D')",
                               n);
                oraemu::Params l{{"ID", id, false}, {"NOTA", Arg(args, 0, "GERAR_NFE"), false}};
                engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :ID WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                               l);
            }
            oraemu::Params d{{"ID", id, false}};
            engine.Execute("DELETE FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA WHERE ID_NOTA_FISCAL = :ID", d);
            oraemu::Params i{{"ID", id, false}, {"NOTA", Arg(args, 0, "GERAR_NFE"), false}};
            engine.Execute(
                "INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, CHAVE_ACESSO) "
                "SELECT DISTINCT :ID, D.CHAVE_ACESSO FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS D "
                " WHERE D.SEQUENCIAL_NOTA_SAIDA = :NOTA AND D.CHAVE_ACESSO IS NOT NULL",
                i);
            return rtl::Variant();
        });

    // SETARFORMAEMISSAO(id_nota, forma_emissao, justificativa): the emission
    // form of the NF-e; a contingency form keeps its justification and time.
    // A key already assigned follows the form (its 35th digit and the check
    // digit), so that key and document agree.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "SETARFORMAEMISSAO";
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false},
                             {"FORMA", Arg(args, 1, nome), false},
                             {"JUSTIFICATIVA", args.size() > 2 ? args[2].Value : rtl::Variant(), false}};
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA, "
                "CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :FORMA = 1 THEN NULL ELSE :JUSTIFICATIVA END, "
                "CONTINGENCIA_DATA = CASE WHEN :FORMA = 1 THEN NULL ELSE SYSDATE END "
                "WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            auto chave = engine.Execute("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA", p);
            const rtl::Variant forma = Arg(args, 1, nome);
            if (!chave.Rows.empty() && !chave.Rows[0][0].IsNullOrEmpty() && !forma.IsNullOrEmpty()) {
                std::string k = chave.Rows[0][0].AsString();
                const long long f = forma.AsInteger();
                if (k.size() == 44 && f >= 1 && f <= 9) {
                    k[34] = char('0' + f);
                    int soma = 0, peso = 2;
                    for (int i = 42; i >= 0; --i) {
                        soma += (k[size_t(i)] - '0') * peso;
                        peso = peso == 9 ? 2 : peso + 1;
                    }
                    const int dv = 11 - soma % 11;
                    k[43] = char('0' + (dv >= 10 ? 0 : dv));
                    oraemu::Params c{{"NOTA", Arg(args, 0, nome), false}, {"CHAVE", rtl::Variant(k), false}};
                    engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :NOTA", c);
                }
            }
            return rtl::Variant();
        });

    // CANCELAR_NFE(id_nota_fiscal, reimprime, justificativa, data, motivo,
    // id_recepcao_fisica, sequencia_pedido_destino): the cancellation data on
    // the NF-e, its outbound note cancelled and the note's open titles too.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "CANCELAR_NFE";
            auto opcional = [&args](size_t i) { return args.size() > i ? args[i].Value : rtl::Variant(); };
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false},
                             {"REIMPRIME", opcional(1), false},
                             {"JUSTIFICATIVA", opcional(2), false},
                             {"DATA", opcional(3), false},
                             {"MOTIVO", opcional(4), false},
                             {"RECEPCAO", opcional(5), false},
                             {"PEDIDO_DESTINO", opcional(6), false}};
            auto existe = engine.Execute("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA", p);
            if (existe.Rows.empty() || existe.Rows[0][0].AsInteger() == 0)
                throw oraemu::EOracleError(20001, "Nota fiscal não encontrada para cancelamento");
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = :DATA, JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA, "
                "MOTIVO_CANCELAMENTO = :MOTIVO, REIMPRIME_NOTA = :REIMPRIME, ID_RECEPCAO_FISICA = :RECEPCAO, "
                "SEQUENCIAL_PEDIDO_DESTINO = :PEDIDO_DESTINO WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :NOTA", p);
            engine.Execute(
                "UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO = 'C' WHERE DATA_BAIXA IS NULL "
                "AND SEQUENCIAL_NOTA_SAIDA IN (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                "WHERE ID_NOTA_FISCAL = :NOTA)",
                p);
            return rtl::Variant();
        });

    // DENEGAR_NFE_FACADE(id_nota_fiscal): the tax service denied the use of
    // the NF-e: it becomes "G" and its outbound note "R" (denied).
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "DENEGAR_NFE_FACADE"), false}};
            engine.Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :NOTA", p);
            engine.Execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = :NOTA", p);
            return rtl::Variant();
        });

    // VALIDAREGRATRANSPORTADORA(id_nota_fiscal): a freight mode other than 9
    // (no transport) needs the carrier on the NF-e.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VALIDAREGRATRANSPORTADORA"), false}};
            auto r = engine.Execute(
                "SELECT NVL(MODALIDADE_FRETE, 9), ID_ENTIDADE_TRANSP, NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
                "WHERE ID_NOTA_FISCAL = :NOTA",
                p);
            if (!r.Rows.empty() && r.Rows[0][0].AsInteger() != 9 && r.Rows[0][1].IsNullOrEmpty())
                throw oraemu::EOracleError(
                    20001, "NFe " + r.Rows[0][2].AsString() +
                               ": a modalidade de frete " + r.Rows[0][0].AsString() +
                               " exige a transportadora. Informe a transportadora ou a modalidade 9 (Sem Frete).");
            return rtl::Variant();
        });

    // ATUALIZA_LINHA_DIGITAVEL(sequencial_romaneio, codigo_empresa): the
    // NF-e records of the company's invoices of the loading list and of its
    // child lists take the digitable line of their first slip (the one
    // LINHA_DIGITAVEL_NOTA gives); a record whose invoice has no slip keeps
    // what it had.
    oraemu::RegisterRoutine(
        "KORVA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "ATUALIZA_LINHA_DIGITAVEL";
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, nome), false}, {"EMPRESA", Arg(args, 1, nome), false}};
            engine.Execute(
                "UPDATE KORVA_NFE.NOTA_FISCAL NF "
                "   SET LINHA_DIGITAVEL = NVL(KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.ID_NOTA_FISCAL), "
                "                             NF.LINHA_DIGITAVEL) "
                " WHERE NF.ID_NOTA_FISCAL IN (SELECT NS.ID_NOTA_FISCAL "
                "                               FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ROMANEIO R "
                "                              WHERE R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
                "                                AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO "
                "                                AND NS.CODIGO_EMPRESA = :EMPRESA)",
                p);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
