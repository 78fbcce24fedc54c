-- What a title's bank slip is made from and what its generation leaves on
-- it: the slip number, the digitable line and the PIX charge identifiers.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  DATA_EMISSAO                 DATE,
  DATA_VENCIMENTO_ORIGINAL     DATE,
  NUMERO_TITULO_BANCO          VARCHAR2(30),
  DESCONTO                     NUMBER(15,4),
  DATA_DESCONTO                DATE,
  MORA_DIARIA                  NUMBER(15,4),
  MULTA                        NUMBER(15,4),
  CODIGO_INDICE                NUMBER,
  BANCO_CORRESPONDENTE         NUMBER,
  CODIGO_REPRESENTANTE         NUMBER,
  SUPPLIER_CODIGO_AUTORIZACAO  VARCHAR2(60),
  SITUACAO_APROVACAO           VARCHAR2(1),
  LINHA_DIGITAVEL_BOLETO       VARCHAR2(60),
  QR_CODE_COPIA_COLA           VARCHAR2(4000),
  QR_CODE_ID_LOCATION          VARCHAR2(60),
  QR_CODE_LOCATION             VARCHAR2(200),
  QR_CODE_ID_TX                VARCHAR2(60),
  QR_CODE_CHAVE_PIX            VARCHAR2(100)
);
