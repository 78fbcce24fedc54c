-- Cost objects titles and entries are apportioned to.
CREATE TABLE KORVA_GER.OBJETO_CUSTO (
  CODIGO_OBJETO_CUSTO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  ATIVO                NUMBER(1)
);
