-- Collection parameters per company, account and species: the PIX charge
-- settings (QR_CODE_GERAR 1 asks for one), the slip print kind and the
-- operation and payee code some banks take from here.
CREATE TABLE KORVA_FIN.PARAMETROS_COBRANCA (
  CODIGO_EMPRESA               NUMBER NOT NULL,
  SEQUENCIAL_CONTA_CORRENTE    NUMBER NOT NULL,
  ID_ESPECIE_COBRANCA          NUMBER NOT NULL,
  QR_CODE_GERAR                NUMBER(1),
  QR_CODE_CLIENT_ID            VARCHAR2(200),
  QR_CODE_CLIENT_SECRET        VARCHAR2(200),
  QR_CODE_CAMINHO_CERTIFICADO  VARCHAR2(255),
  QR_CODE_CAMINHO_ARQ_KEY      VARCHAR2(255),
  QR_CODE_CHAVE_PIX            VARCHAR2(100),
  IMPRIME_BOLETO               NUMBER(1),
  CODIGO_OPERACAO              VARCHAR2(30),
  CODIGO_CEDENTE               VARCHAR2(30),
  DIGITO_CEDENTE               VARCHAR2(2)
);
