-- The inbound entry categories a tax type that is not allowed for every
-- category may be used in.
CREATE TABLE KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (
  CODIGO_TIPO_IMPOSTO           NUMBER NOT NULL,
  SEQUENCIAL_CATEGORIA_ENTRADA  NUMBER NOT NULL
);
