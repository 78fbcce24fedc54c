-- The payable title's columns that its browse and edit screen read besides
-- those written by its save: payment, electronic payment, approval,
-- redirection and integration data kept by the payables' other routines.
ALTER TABLE KORVA_FIN.TITULO_PAGAR ADD (
  VALOR_PAGO                     NUMBER(15,2),
  JUSTIFICATIVA                  VARCHAR2(500),
  USUARIO_BAIXA                  VARCHAR2(30),
  CODIGO_TIPO_BAIXA              NUMBER(3),
  NUMERO_RECNO_DATAFLEX          NUMBER,
  FINALIDADE_CHEQUE              VARCHAR2(100),
  FINALIDADE_TITULO              VARCHAR2(100),
  CODIGO_REPRESENTANTE           NUMBER,
  CODIGO_CLIENTE                 NUMBER,
  PEDIDO_CHEQUE                  NUMBER(1),
  ANO_NOSSO_NUMERO               NUMBER(4),
  STATUS_PAGFOR                  VARCHAR2(1),
  DATA_BAIXA_PAGFOR              DATE,
  USUARIO_APROVACAO_PAGTO        VARCHAR2(30),
  DATA_APROVACAO_PAGTO           DATE,
  USUARIO_REDIRECIONAMENTO       VARCHAR2(30),
  DATA_INTEGRACAO                DATE,
  DATA_ENVIO                     DATE,
  DATA_CRIACAO                   DATE,
  EXCLUIR_FLUXO_CAIXA            NUMBER(1),
  DATA_REDIRECIONAMENTO          DATE,
  ID_INTEGRACAO_CONTABIL         NUMBER,
  TITULO_ICMS_FRETE              NUMBER(1),
  PAGAMENTO_ANTECIPADO_LIBERADO  NUMBER(1)
);
