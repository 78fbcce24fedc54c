-- Kinds of occurrences of payable titles: the complement they take (D
-- date, C text, V value, N number), the field they change and whether they
-- update the title.
CREATE TABLE KORVA_FIN.OCORRENCIA_PAGAR (
  ID_OCORRENCIA_PAGAR  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO            VARCHAR2(100),
  TIPO_COMPLEMENTO     VARCHAR2(1),
  CAMPO_MODIFICACAO    VARCHAR2(1),
  TIPO_MODIFICACAO     VARCHAR2(1),
  ATUALIZA_TITULO      NUMBER(1),
  COMPLEMENTO          NUMBER(1)
);
