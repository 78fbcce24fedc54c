-- Bank slips of the invoiced notes: the second plant (company 65) collects
-- its "BOLETO BRADESCO" titles on an account of its own whose number range
-- is nearly used up, so each slip warns that the range is ending, and prints
-- its slips on a laser printer. The notes of the meat trader's list 6501 are
-- made in "Gera Nota Fiscal" and their titles on the note's "Títulos" tab
-- ("Gerar Títulos" with that collection kind): they are on the plant's
-- Bradesco account, so "Detalhes" and "&Boleto" of "Notas Faturadas" list
-- the note with bank 237 and "Impressão a &Laser" gives each of its titles
-- the next Bradesco number and prints it.
UPDATE KORVA_FIS.EMPRESA SET CGC = '76.543.210/0001-98', ENDERECO = 'ROD. PR-445', NUMERO = 'KM 12',
  BAIRRO = 'ZONA RURAL', CIDADE = 'LONDRINA', CEP = '86000-000', EMAIL_FINANCEIRO = 'financeiro@frigodistribuicao.com.br'
 WHERE CODIGO_EMPRESA = 65;
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX, IMPRIME_BOLETO_LASER)
  VALUES (65, 0, 'C:\KORVA\CobreBemX\Imagens', 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA,
  CODIGO_EMPRESA, ID_TIPO_CONTA, CODIGO_CEDENTE, DIGITO_CEDENTE, ACEITE_COBRANCA,
  NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, QUANTIDADE_RESTA_MSG, FLAG_MENSAGEM, UTILIZA_COBREBEMX, IMPRIME_ENDERECO_CEDENTE,
  UTILIZA_OBSERVACAO_BOLETO, OBSERVACAO_BOLETO)
  VALUES (7501, '0076543', '2', 'FRIGORIFICO DISTRIBUICAO LTDA', 9237, 65, 'CC', '76543', '2', 'N',
  50000, 52300, 500, 1, 0, 0, 1,
  'NF <numero nota> - pedido <numero pedido> - cliente <codigo cliente>. Multa de R$ <valor_multa> após o vencimento.');
INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, HOMOLOGADO)
  VALUES (7501, 7501, 9003, 1);
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, QR_CODE_GERAR,
  IMPRIME_BOLETO) VALUES (65, 7501, 9003, 0, 0);
COMMIT;
