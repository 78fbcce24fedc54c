-- What a production lot holds and where it lies: the stock of a product is
-- its lots not yet picked for an order.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  SEQUENCIAL_PRODUTO   NUMBER,
  CODIGO_EMPRESA       NUMBER,
  CODIGO_ALMOXARIFADO  NUMBER,
  PESO_LIQUIDO         NUMBER(15,3),
  DATA_PRODUCAO        DATE
);
