-- Asset categories: whether their assets depreciate, and at what yearly rate.
CREATE TABLE KORVA_FIS.CATEGORIA (
  ID_CATEGORIA          NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO             VARCHAR2(100),
  CALCULAR_DEPRECIACAO  NUMBER(1),
  TAXA_DEPRECIACAO      NUMBER
);
