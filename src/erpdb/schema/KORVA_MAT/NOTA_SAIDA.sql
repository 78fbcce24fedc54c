-- Outbound invoice headers; ID_NOTA_FISCAL links the electronic document.
CREATE TABLE KORVA_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA         NUMBER,
  NOTA_SAIDA             NUMBER,
  ID_NOTA_FISCAL         NUMBER
);

-- ORIGEM "A" for invoices billed from loading lists, "M" for manual ones.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  SEQUENCIAL_PEDIDO              NUMBER,
  SQ_PEDIDO_REMESSA_CONTA_ORDEM  NUMBER,
  SEQUENCIAL_ROMANEIO            NUMBER,
  ORIGEM                         VARCHAR2(1),
  SITUACAO                       VARCHAR2(1),
  DATA_SAIDA                     DATE
);
