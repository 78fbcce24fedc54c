-- How a receipt was made (ORIGEM "T" by the card terminal, "M" or null by
-- hand) and, for a card, its operator, network, administrator's name and
-- authorisation code.
ALTER TABLE KORVA_PDV.CUPOM_RECEBIMENTO ADD (
  ORIGEM                 VARCHAR2(1),
  ID_CARTAO_OPERADORA    NUMBER,
  REDE_CARTAO            VARCHAR2(60),
  NOME_ADM_CARTAO        VARCHAR2(100),
  PROTOCOLO_AUTORIZACAO  VARCHAR2(60)
);
