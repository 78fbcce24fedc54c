-- The kinds of occurrence the purchase-divergence console treats a note's
-- divergences with; TIPO_OPERACAO 'C' accepts the goods and asks the
-- supplier for a complement note.
CREATE TABLE KORVA_MAT.OCORRENCIAS_COMPRAS (
  ID_OCORRENCIA_COMPRAS  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO              VARCHAR2(200),
  TIPO_OPERACAO          VARCHAR2(1)
);
