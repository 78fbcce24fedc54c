-- The items of an occurrence report (return of goods): the order item and the quantity they return.
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (
  ID_BOLETIM_OCORRENCIA_DEV_ITEM NUMBER NOT NULL PRIMARY KEY,
  ID_BOLETIM_OCORRENCIA_DEV      NUMBER,
  SEQUENCIAL_PEDIDO              NUMBER,
  SEQUENCIAL_ITEM_PEDIDO         NUMBER,
  SEQUENCIAL_PRODUTO             NUMBER,
  QUANTIDADE                     NUMBER(15,3)
);
