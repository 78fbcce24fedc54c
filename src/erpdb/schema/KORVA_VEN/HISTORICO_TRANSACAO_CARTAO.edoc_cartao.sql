-- The card operator's answers on an order: the operation ('F' the
-- pre-authorisation read when the order is invoiced), its validity, the
-- authorised value and the operator's status (1 to 7).
ALTER TABLE KORVA_VEN.HISTORICO_TRANSACAO_CARTAO ADD (
  OPERACAO              VARCHAR2(1),
  DATA                  DATE,
  VIGENCIA_AUTORIZACAO  DATE,
  VALOR                 NUMBER(15,2),
  STATUS                NUMBER(2)
);
