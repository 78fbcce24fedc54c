-- What the coupon's NFC-e or NF-e text reads of the coupon beside its key
-- and situation: the NF-e's series and number, the consumer's document,
-- the change given, the notes, and whether the point of sale set the
-- coupon aside (SITUACAO_CUPOM_IGNORADO).
ALTER TABLE KORVA_PDV.CUPOM ADD (
  SENHA_CHAVE_ACESSO          NUMBER(8),
  CODIGO_MODELO_DOCUMENTO     VARCHAR2(2),
  SERIE                       NUMBER,
  NUMERO_DOCUMENTO            NUMBER,
  TIPO_NOTA                   VARCHAR2(4),
  CPF                         VARCHAR2(14),
  INSCRICAO_ESTADUAL          VARCHAR2(20),
  ID_PROPRIEDADE_RURAL        NUMBER,
  OBSERVACOES                 VARCHAR2(4000),
  VALOR_TROCO                 NUMBER(15,2),
  DESC_MEIO_PAGAMENTO_SEFAZ   VARCHAR2(60),
  SITUACAO_CUPOM_IGNORADO     VARCHAR2(1)
);
