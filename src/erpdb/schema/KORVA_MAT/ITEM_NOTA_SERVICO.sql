-- Items of an outbound invoice's service lines, through which the export
-- rows of an invoice reach the invoice.
CREATE TABLE KORVA_MAT.ITEM_NOTA_SERVICO (
  ID_ITEM_NOTA          NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA NUMBER NOT NULL,
  CODIGO_MATERIAL       VARCHAR2(20),
  QUANTIDADE            NUMBER(15,4)
);
