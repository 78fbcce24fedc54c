-- The divergences of a console occurrence; SITUACAO P pending, N awaiting
-- approval, A approved, R rejected; TIPO_DIVERGENCIA NO (note x order) or
-- NF (note x physical reception).
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (
  ID_NOTA_ENTRADA_OCORR_ITEM   NUMBER NOT NULL PRIMARY KEY,
  ID_NOTA_ENTRADA_OCORRENCIA   NUMBER NOT NULL,
  ID_NOTA_ENTRADA_DIVERGENCIA  NUMBER NOT NULL,
  TIPO_DIVERGENCIA             VARCHAR2(2),
  SITUACAO                     VARCHAR2(1)
);
