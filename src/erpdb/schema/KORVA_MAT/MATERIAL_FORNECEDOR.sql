-- The supplier's own product codes and the materials they stand for: the
-- XML mapping translates a received item by its code and the issuer's
-- supplier records.
CREATE TABLE KORVA_MAT.MATERIAL_FORNECEDOR (
  SEQUENCIAL_MATERIAL_FORNECEDOR  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_FORNECEDOR               NUMBER NOT NULL,
  CODIGO_MATERIAL                 VARCHAR2(20) NOT NULL,
  CODIGO_MATERIAL_FORNECEDOR      VARCHAR2(60) NOT NULL
);
