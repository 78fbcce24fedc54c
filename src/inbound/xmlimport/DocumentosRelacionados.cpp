/*
 * Copies the documents an invoice refers to into its own table, one insert for each row of the
 * incoming dataset. Each row takes one of two paths: with an access key it is looked up among the
 * company's notes, without one it may be looked up as a producer note by its printed data. The
 * lookups only fill parameters of the shared insert, which runs once at the end of each pass
 * whether or not something was found. That sharing is why the parameters are reset at the start of
 * each pass. The result gathers what the key lookups found over the whole dataset.
 */
#include "inbound/xmlimport/DocumentosRelacionados.h"

#include <utility>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "inbound/xmlimport/Comum.h"
#include "rtl/Strings.h"

namespace xmlimport_detail {

// Docs is read from its first row whatever its position, and is left at its end. Nothing here
// commits or catches: an exception at one row reaches the caller after the inserts of earlier rows
// have already run.
DocumentosGravados GravaDocumentosRelacionados(db::TQuery& Insere, db::TQuery& BuscaNfe, db::TQuery& BuscaNfp,
                                              db::TDataSet& Docs, double SequencialNotaEntrada, double Empresa,
                                              bool ModeloSemAchar) {
    DocumentosGravados r;
    // Set once, before the loop; the passes change only the parameter values.
    PoeSQL(Insere, {"begin",
                    "  insert into korva_mat.nota_entrada_documentos (id_nota_entrada_documentos, "
                    "sequencial_nota_entrada, nota_entrada_relacionada, nota_saida_relacionada, chave_acesso, "
                    "id_nota_fiscal_produtor, tipo, modelo, numero_documento, serie, data_emissao)",
                    "  values (:id_nota_entrada_documentos, :sequencial_nota_entrada, :nota_entrada_relacionada, "
                    ":nota_saida_relacionada, :chave_acesso, :id_nota_fiscal_produtor, :tipo, :modelo, "
                    ":numero_documento, :serie, :data_emissao);",
                    "end;"});
    for (Docs.First(); !Docs.Eof(); Docs.Next()) {
        // Only what the document sets; the rest stays null.
        for (auto [p, tipo] : {std::pair{"nota_entrada_relacionada", db::ftFloat},
                               {"nota_saida_relacionada", db::ftFloat},
                               {"chave_acesso", db::ftString},
                               {"id_nota_fiscal_produtor", db::ftFloat},
                               {"tipo", db::ftString},
                               {"modelo", db::ftString},
                               {"numero_documento", db::ftFloat},
                               {"serie", db::ftString},
                               {"data_emissao", db::ftDate}}) {
            // The type is declared even though the value is null, so a parameter that no branch
            // fills still has one when bound. Clear drops what the previous pass left: without it,
            // a row with no key would carry the preceding row's chave_acesso.
            Insere.ParamByName(p).DataType = tipo;
            Insere.ParamByName(p).Clear();
        }
        Insere.ParamByName("id_nota_entrada_documentos")
            .SetAsFloat(U_KORVA::RetornaSequencia("korva_mat.sq_nota_entrada_documentos"));
        Insere.ParamByName("sequencial_nota_entrada").SetAsFloat(SequencialNotaEntrada);
        // A key made only of blanks counts as no key and takes the model path below.
        const std::string chave = rtl::Trim(Docs.FieldByName("chaveacesso").AsString());
        if (!chave.empty()) {
            BuscaNfe.Close();
            BuscaNfe.ParamByName("chave_acesso").SetAsString(chave);
            BuscaNfe.ParamByName("codigo_empresa").SetAsFloat(Empresa);
            BuscaNfe.Open();
            bool achou = false;
            // The last row read wins. If an outbound note is followed by an inbound one, the
            // second pass sets tipo "E" and nota_entrada_relacionada and clears
            // nota_saida_relacionada, so the two columns are never both filled.
            for (BuscaNfe.First(); !BuscaNfe.Eof(); BuscaNfe.Next()) {
                // achou concerns this document only, while AchouPorChave stays true for the rest
                // of the run, even when later keys match nothing.
                achou = r.AchouPorChave = true;
                const bool saida = BuscaNfe.FieldByName("tipo_documento").AsInteger() == 1;
                Insere.ParamByName("tipo").SetAsString(saida ? "S" : "E");
                Insere.ParamByName(saida ? "nota_saida_relacionada" : "nota_entrada_relacionada")
                    .SetValue(BuscaNfe.FieldByName("sequencial_nota").Value());
                Insere.ParamByName(saida ? "nota_entrada_relacionada" : "nota_saida_relacionada").Clear();
                r.TipoRelacao = saida ? "NS" : "NE";
            }
            // A key that matches nothing is kept too, so that it is not lost.
            Insere.ParamByName("chave_acesso").SetAsString(chave);
            // A matched key always gets the model; an unmatched one gets it only if the caller
            // asked, and otherwise modelo stays null from the reset.
            if (achou || ModeloSemAchar) Insere.ParamByName("modelo").SetAsString("NFE");
            if (!achou) Insere.ParamByName("tipo").SetAsString("I");
        } else {
            const std::string modelo = rtl::Trim(Docs.FieldByName("Mod").AsString());
            const bool nf = modelo == "1" || modelo == "01", nfp = modelo == "4" || modelo == "04";
            // A row with no key and another model skips this lookup and is still inserted, with
            // just its id and the invoice's number.
            if (nf || nfp) {
                Insere.ParamByName("modelo").SetAsString(nf ? "NF" : "NFP");
                const std::string data = rtl::Trim(Docs.FieldByName("DataEmissao").AsString());
                const std::string valor = rtl::Trim(Docs.FieldByName("Valor").AsString());
                const bool comValor = !valor.empty() && valor != "0";
                // Written again for each document because the value condition below is optional;
                // one added for an earlier document must not remain.
                PoeSQL(BuscaNfp, {"SELECT n.id_nota_fiscal_produtor FROM korva_pec.nota_fiscal_produtor n WHERE "
                                  "trunc(n.data_emissao) = :data_emissao AND n.especie = :especie AND "
                                  "n.numero_nota_fiscal_produtor = :numero_doc AND n.serie = :serie AND "
                                  "n.chave_acesso IS NULL"});
                if (comValor) BuscaNfp.SQL().Add(" AND n.valor_total = :valor_total");
                BuscaNfp.ParamByName("data_emissao").DataType = db::ftDate;
                // An equality with null is never true in SQL, so a document without a date finds
                // no producer note and is recorded as "I".
                if (data.empty())
                    BuscaNfp.ParamByName("data_emissao").Clear();
                else
                    BuscaNfp.ParamByName("data_emissao").SetAsDate(Data(data));
                BuscaNfp.ParamByName("especie").SetAsString(Docs.FieldByName("especie").AsString());
                BuscaNfp.ParamByName("numero_doc").SetValue(Docs.FieldByName("Nota").Value());
                BuscaNfp.ParamByName("serie").SetAsString(Docs.FieldByName("serie").AsString());
                // The parameter exists only when the condition was added, hence the same test on
                // comValor: an empty value or "0" skips both, "150.00" uses both.
                if (comValor) BuscaNfp.ParamByName("valor_total").SetAsFloat(ValorXML(valor).ToDouble());
                BuscaNfp.Open();
                bool achou = false;
                for (BuscaNfp.First(); !BuscaNfp.Eof(); BuscaNfp.Next()) {
                    achou = true;
                    Insere.ParamByName("id_nota_fiscal_produtor")
                        .SetValue(BuscaNfp.FieldByName("id_nota_fiscal_produtor").Value());
                    Insere.ParamByName("tipo").SetAsString("R");
                }
                // A producer note that was found is referred to by its id alone. Only when there
                // is none are the document's own series, number and date copied, as nothing else
                // would identify it.
                if (!achou) {
                    Insere.ParamByName("tipo").SetAsString("I");
                    Insere.ParamByName("serie").SetAsString(Docs.FieldByName("serie").AsString());
                    Insere.ParamByName("numero_documento").SetValue(Docs.FieldByName("Nota").Value());
                    if (!data.empty()) Insere.ParamByName("data_emissao").SetAsDate(Data(data));
                }
            }
        }
        // Outside both branches, so each document leaves exactly one row even when a lookup
        // returned several.
        Insere.ExecSQL();
    }
    return r;
}

}  // namespace xmlimport_detail
