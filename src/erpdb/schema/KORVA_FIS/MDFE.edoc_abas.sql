-- What the managers' MDF-e tab and its selection read of a manifest: the
-- closing of the manifest (SITUACAO_FECHAMENTO "F"), its trip, issuer,
-- vehicle, cargo value, the four document counts, the users and dates, and
-- the authorised XML with its protocol.
ALTER TABLE KORVA_FIS.MDFE ADD (
  SITUACAO_FECHAMENTO            VARCHAR2(1),
  ID_CTE_VIAGEM                  NUMBER,
  CHAVE_ACESSO                   VARCHAR2(44),
  TIPO_EMITENTE                  NUMBER(1),
  EMITENTE_ID_ENTIDADE           NUMBER,
  EMITENTE_CNPJ                  VARCHAR2(20),
  VEICULO1_PLACA                 VARCHAR2(8),
  TOTAL_VALOR_MERCADORIA_TRANSP  NUMBER(15,2),
  TOTAL_QUANTIDADE_NFE           NUMBER,
  TOTAL_QUANTIDADE_CTE           NUMBER,
  TOTAL_QUANTIDADE_NF            NUMBER,
  USUARIO_CRIACAO                VARCHAR2(30),
  USUARIO_CANCELAMENTO           VARCHAR2(30),
  DATA_CANCELAMENTO              DATE,
  NUMERO_PROTOCOLO               VARCHAR2(20),
  DATA_AUTORIZACAO               DATE,
  ARQUIVO_MDFE                   CLOB
);
