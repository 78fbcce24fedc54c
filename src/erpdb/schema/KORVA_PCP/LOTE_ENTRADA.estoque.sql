-- A box in the cold store: its product, pallet and address, net weight,
-- units (products moved by quantity), its dates, company and warehouse, and
-- whether it left (EXPEDIDO) or was voided. The stock of a product is its
-- boxes neither shipped nor voided.
ALTER TABLE KORVA_PCP.LOTE_ENTRADA ADD (
  SEQUENCIAL_PRODUTO        NUMBER,
  ID_PALLET                 NUMBER,
  ID_ENDERECO_ALMOXARIFADO  NUMBER,
  PESO_LIQUIDO              NUMBER(15,3),
  QUANTIDADE                NUMBER(15,4),
  DATA_PRODUCAO             DATE,
  DATA_ETIQUETA             DATE,
  DATA_IMPRESSA             DATE,
  DATA_VALIDADE             DATE,
  CODIGO_EMPRESA            NUMBER,
  CODIGO_ALMOXARIFADO       NUMBER,
  EXPEDIDO                  NUMBER(1) DEFAULT 0,
  CANCELADO                 NUMBER(1) DEFAULT 0
);
