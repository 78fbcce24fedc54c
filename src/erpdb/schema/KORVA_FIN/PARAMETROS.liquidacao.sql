-- Settlement of receivable titles: the ledger accounts (keys of
-- KORVA_FIS.CONTA_CONTABIL) of the two additions and the two discounts,
-- what each addition carries (fine, interest) and each discount
-- (early-payment discount, rebate), and which of their accounts and
-- amounts the clerk may change (1 = yes).
ALTER TABLE KORVA_FIN.PARAMETROS ADD (
  REC_ACRESCIMO1                NUMBER,
  REC_ACRESCIMO2                NUMBER,
  REC_DESCONTO1                 NUMBER,
  REC_DESCONTO2                 NUMBER,
  REC_ACRESCIMO1_MULTA          NUMBER(1),
  REC_ACRESCIMO1_MORA           NUMBER(1),
  REC_ACRESCIMO2_MULTA          NUMBER(1),
  REC_ACRESCIMO2_MORA           NUMBER(1),
  REC_DESCONTO1_DESCONTO_ATE    NUMBER(1),
  REC_DESCONTO1_ABATIMENTO      NUMBER(1),
  REC_DESCONTO2_DESCONTO_ATE    NUMBER(1),
  REC_DESCONTO2_ABATIMENTO      NUMBER(1),
  REC_ACRESCIMO1_PERMITE_CONTA  NUMBER(1),
  REC_ACRESCIMO2_PERMITE_CONTA  NUMBER(1),
  REC_ACRESCIMO1_PERMITE_VALOR  NUMBER(1),
  REC_ACRESCIMO2_PERMITE_VALOR  NUMBER(1),
  REC_DESCONTO1_PERMITE_CONTA   NUMBER(1),
  REC_DESCONTO2_PERMITE_CONTA   NUMBER(1),
  REC_DESCONTO1_PERMITE_VALOR   NUMBER(1),
  REC_DESCONTO2_PERMITE_VALOR   NUMBER(1)
);
