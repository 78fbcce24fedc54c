-- Items of an outbound invoice's service lines, through which the export
-- rows of an invoice reach the invoice. ID_ITEM_NOTA is the fiscal
-- document's item (KORVA_NFE.ITEM_NOTA) the row stands for, which the NFS-e
-- tags read; the item's own key is SEQUENCIAL_ITEM_NOTA_SERVICO.
CREATE TABLE KORVA_MAT.ITEM_NOTA_SERVICO (
  SEQUENCIAL_ITEM_NOTA_SERVICO NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA        NUMBER NOT NULL,
  ID_ITEM_NOTA                 NUMBER,
  CODIGO_PRODUTO               NUMBER,
  QUANTIDADE                   NUMBER(15,4)
);
