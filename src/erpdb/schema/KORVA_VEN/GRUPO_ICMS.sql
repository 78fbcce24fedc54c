-- ICMS groups of products; their rates per order category and destination
-- are the rows of ITEM_GRUPO_ICMS.
CREATE TABLE KORVA_VEN.GRUPO_ICMS (
  SEQUENCIAL_GRUPO_ICMS  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_GRUPO_ICMS      VARCHAR2(20),
  DESCRICAO              VARCHAR2(100)
);
