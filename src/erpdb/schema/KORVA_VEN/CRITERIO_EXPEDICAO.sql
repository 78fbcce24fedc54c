-- How the expedition picks the goods of an order item: a production or
-- validity date range ('P', 'V') or a lot ('L'), with the quantity to load
-- under it; AUTOMATICO marks the criteria the system made itself.
CREATE TABLE KORVA_VEN.CRITERIO_EXPEDICAO (
  ID_CRITERIO_EXPEDICAO   NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_PEDIDO  NUMBER NOT NULL,
  DATA_INICIAL            DATE,
  DATA_FINAL              DATE,
  QUANTIDADE              NUMBER(15,4),
  USUARIO_CRIACAO         VARCHAR2(30),
  AUTOMATICO              NUMBER(1),
  NUMERO_LOTE             VARCHAR2(30),
  CRITERIO                VARCHAR2(1)
);
