-- The moment of the provider's event, the payment link's address and the
-- provider's reason code of a card-history row.
ALTER TABLE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO ADD (
  DATA_EVENTO          DATE,
  LINK_PREAUTORIZACAO  VARCHAR2(500),
  MOTIVO               VARCHAR2(10)
);
