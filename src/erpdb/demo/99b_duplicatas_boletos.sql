-- Duplicatas and bank slips on the text printer. The configured duplicata
-- layout (67_impressao_notas) is Osmira's: "&Duplicata" on note 6590 of
-- company 65 in "Notas Faturadas" writes its five duplicatas (titles of the
-- collection kind CARTEIRA) to the printer port and marks them printed.
-- Bradesco slips of company 1, which prints slips on the text printer
-- (no laser in its financial parameters), go through the Bradesco form.
UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_bradesco' WHERE CODIGO_BANCO = 237;
UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 1;
