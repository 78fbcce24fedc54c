#pragma once
// The documents an imported document refers to, written as rows of
// KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS of the new inbound invoice.
#include <string>

namespace db {
class TDataSet;
class TQuery;
}  // namespace db

namespace xmlimport_detail {

struct DocumentosGravados {
    bool AchouPorChave = false;     // some key was one of the company's documents
    std::string TipoRelacao = "NE";  // "NS" when the last key found was an outbound note
};

// One row per row of Docs (Nota, DataEmissao, especie, serie, chaveacesso,
// Mod, Valor), through Insere and the two lookups (their statements set
// here; BuscaNfe keeps its own, reading TIPO_DOCUMENTO and
// SEQUENCIAL_NOTA by :chave_acesso and :codigo_empresa). A key found
// relates that inbound or outbound note (the last one read), a model 1/4
// row without key the producer note of its date, species, number, series
// and, unless "0", value; what is not found is a row of type "I" (a key
// keeps its key, and ModeloSemAchar its model "NFE" too).
DocumentosGravados GravaDocumentosRelacionados(db::TQuery& Insere, db::TQuery& BuscaNfe, db::TQuery& BuscaNfp,
                                              db::TDataSet& Docs, double SequencialNotaEntrada, double Empresa,
                                              bool ModeloSemAchar);

}  // namespace xmlimport_detail
